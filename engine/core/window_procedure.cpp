// The main window's procedure: turns messages into the shared state other modules read (the last
// key, typed characters, mouse position and buttons, activation, the quit request).
#include <cstdlib>
#include <cstring>
#include <limits>

#include <strings.h>

#include "engine/core/console.h"
#include "engine/core/core_state.h"
#include "engine/core/main_window.h"
#include "engine/core/memory_service.h"
#include "engine/core/module_table.h"

namespace vanta::core {

namespace {

// WindowProcedure hides the cursor for wParam 0, shows it for 1 and ignores any other value.
constexpr std::uint32_t ShowCursorMessage = win::WM_USER + 1;
constexpr char ParentPrefix[] = "PARENT|";
// The prefix length without its terminator, 7.
constexpr std::size_t ParentPrefixLength = sizeof ParentPrefix - 1;

void RequestQuit() {
  State().window.quitRequested = 1;
  // The posted quit message is what PumpMessages later reads as WM_QUIT.
  win::PostQuitMessage(0);
}

void AppendTypedChar(char c) {
  CoreData& d = Data();
  WindowState& w = State().window;
  // The program empties the buffer by writing 0 at its start, so the stored length is reset to
  // match.
  if (d.EntryBuffer && d.EntryBuffer[0] == 0) w.entryLength = 0;
  if (!d.EntryBuffer) {
    d.EntryBuffer = Allocate<char>(32);
    if (!d.EntryBuffer) return;
    d.EntryBuffer[0] = 0;
    w.entryCapacity = 32;
    w.entryLength = 0;
  }
  // The buffer doubles before it is nearly full: with 32 bytes, once 29 characters are held the
  // next one grows it to 64, always leaving room for the terminator.
  if (w.entryLength > w.entryCapacity - 4) {
    char* grown = Allocate<char>(w.entryCapacity * 2);
    if (!grown) return;
    std::memcpy(grown, d.EntryBuffer, w.entryLength + 1);
    Free(d.EntryBuffer);
    d.EntryBuffer = grown;
    w.entryCapacity *= 2;
  }
  d.EntryBuffer[w.entryLength++] = c;
  d.EntryBuffer[w.entryLength] = 0;
}

// Scales a client position to the requested window size, so a stretched window still reports
// positions in the program's own coordinates.
void TrackMouse(win::Window window, win::LParam lParam) {
  CoreData& d = Data();
  const win::Rect client = win::GetClientRect(window);
  const int x = win::LowWord(static_cast<std::uintptr_t>(lParam));
  const int y = win::HighWord(static_cast<std::uintptr_t>(lParam));
  if (client.right > 0) {
    const float ratio = static_cast<float>(d.WindowWidth) / static_cast<float>(client.right);
    // Client x is scaled by requested width over client width: 100 in a 1280-wide client of a
    // 640-wide window gives 50. A zero-wide client leaves MouseX unchanged.
    d.MouseX = static_cast<std::int32_t>(ratio * static_cast<float>(x));
  }
  if (client.bottom > 0) {
    const float ratio = static_cast<float>(d.WindowHeight) / static_cast<float>(client.bottom);
    d.MouseY = static_cast<std::int32_t>(ratio * static_cast<float>(y));
  }
  win::SetCursor(State().window.currentCursor);
}

void PressButton(win::Window window, int bit) {
  Data().MouseButtons |= bit;
  // The press count lets WaitMouse end even when the button is released within the same message
  // pass.
  ++State().window.buttonPresses;
  if (win::GetFocus() != window) win::SetFocus(window);
}

// Leading decimal digits with an optional sign, 0 when there are none; clamped to 32 bits.
std::int32_t ParseWindowNumber(const char* text) {
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) {
      // A negative number may reach one further, so "-99999999999" gives -2147483648 and
      // "99999999999" gives 2147483647; "12ab" gives 12.
      value = std::numeric_limits<std::int32_t>::max() + (negative ? 1LL : 0LL);
      break;
    }
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// A host editor announces its window through the caption "PARENT|<number>"; once it is known,
// caption changes go to the editor's library instead.
bool ConsumeEditorText(win::Window window, const char* text) {
  CoreData& d = Data();
  if (d.ParentWindow == 0) {
    // The caption must be longer than the prefix and start with it in any letter case.
    if (!text || std::strlen(text) <= ParentPrefixLength ||
        strncasecmp(text, ParentPrefix, ParentPrefixLength) != 0)
      return false;
    d.ParentWindow = ParseWindowNumber(text + ParentPrefixLength);
    // Returning true swallows the caption, so the window keeps its old one.
    return true;
  }
  if (window != MainWindow() || !d.EditorModule) return false;
  using SetTextFn = void (*)(char*);
  auto addText =
      reinterpret_cast<SetTextFn>(FindExport(d.EditorModule, export_names::EditorSetText));
  // Caption changes are taken over even when the library lacks the export, so the main window's
  // caption then never changes.
  if (addText) addText(const_cast<char*>(text));
  return true;
}

void Paint() {
  PaintConsole(MainWindow());
  const DisplayEntries& display = Modules().display;
  // In window mode 1 with all three display hooks, the scene is ended, presented and begun anew,
  // so moving, sizing or painting shows the latest frame.
  if (Data().WindowMode == 1 && display.EndScene && display.Present && display.BeginScene) {
    display.EndScene();
    display.Present();
    display.BeginScene();
  }
}

}  // namespace

win::LParam WindowProcedure(win::Window window, std::uint32_t message, win::WParam wParam,
                            win::LParam lParam) {
  CoreData& d = Data();
  WindowState& w = State().window;
  switch (message) {
    case win::WM_DESTROY:
      // After the quit request the message still goes on to DefWindowProc.
      RequestQuit();
      break;
    case win::WM_CLOSE:
      RequestQuit();
      // Close only requests quit; skipping DefWindowProc keeps the window from being destroyed
      // here.
      return 1;
    case win::WM_MOVE:
    case win::WM_SIZE:
    case win::WM_PAINT:
    case win::WM_SIZING:
    case win::WM_MOVING:
      Paint();
      return 1;
    case win::WM_ERASEBKGND:
      return 1;
    case win::WM_SETTEXT:
      if (ConsumeEditorText(window, reinterpret_cast<const char*>(lParam))) return 0;
      break;
    case win::WM_ACTIVATE: {
      const int state = win::LowWord(wParam);
      // A zero lParam counts as this window.
      const bool forUs = lParam == 0 || reinterpret_cast<win::Window>(lParam) == window;
      if (forUs && (state == win::WA_ACTIVE || state == win::WA_CLICKACTIVE))
        d.WindowActivated = 1;
      break;
    }
    case win::WM_KEYDOWN:
      w.keyDown = static_cast<std::uint16_t>(wParam & 0xFFFF);
      ++w.keyPresses;
      if (wParam == win::VK_ESCAPE) {
        // Escape writes 1 to the run-state integer when a host set one, and quits only when
        // EscapeEnabled is set.
        if (State().runStateAddress) *State().runStateAddress = 1;
        if (d.EscapeEnabled) RequestQuit();
      }
      return 1;
    case win::WM_KEYUP:
      w.lastChar = 0;
      w.keyDown = 0;
      return 1;
    case win::WM_SYSKEYDOWN:
      w.keyDown = static_cast<std::uint16_t>(wParam & 0xFFFF);
      ++w.keyPresses;
      // System keys also go on to DefWindowProc for their default handling.
      break;
    case win::WM_SYSKEYUP:
      w.keyDown = 0;
      return 1;
    case win::WM_CHAR:
      AppendTypedChar(static_cast<char>(wParam));
      w.typedChar = w.lastChar = static_cast<char>(wParam);
      return 1;
    case win::WM_MOUSEMOVE:
      TrackMouse(window, lParam);
      break;
    case win::WM_LBUTTONDOWN:
      PressButton(window, 1);
      break;
    case win::WM_LBUTTONUP:
      // XOR clears the button's bit when its down message set it.
      d.MouseButtons ^= 1;
      break;
    case win::WM_RBUTTONDOWN:
      PressButton(window, 2);
      break;
    case win::WM_RBUTTONUP:
      d.MouseButtons ^= 2;
      break;
    case ShowCursorMessage:
      if (wParam == 0) win::ShowCursor(false);
      if (wParam == 1) win::ShowCursor(true);
      return 1;
    default:
      break;
  }
  return win::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace vanta::core

namespace vanta {

void ClearEntryBuffer() {
  core::WindowState& w = core::State().window;
  if (!core::Data().EntryBuffer) return;
  // The buffer is emptied, not freed, so its capacity stays for the next characters.
  core::Data().EntryBuffer[0] = 0;
  w.entryLength = 0;
  w.typedChar = 0;
}

}  // namespace vanta
