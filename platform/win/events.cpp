// SDL events -> window messages. Keys become WM_KEYDOWN/WM_KEYUP (or their WM_SYS forms while Alt
// is held) with virtual-key codes and PC-style lParam bits; text input becomes one WM_CHAR per
// Windows-1252 character; the mouse gives client coordinates and MK_ button flags; window events
// become WM_CLOSE, WM_ACTIVATE, WM_SIZE, WM_MOVE and WM_PAINT. Events of unknown windows are
// dropped.
#include <cmath>

#include "platform/win/internal.h"
#include "platform/win/keys.h"
#include "platform/win/windows1252.h"

namespace vanta::win {
namespace {

constexpr WParam MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08,
                 MK_MBUTTON = 0x10;
constexpr int kWheelDelta = 120;

std::uint32_t& MouseButtons() {  // SDL_BUTTON masks, as our events left them
  static std::uint32_t buttons = 0;
  return buttons;
}

WParam MouseKeyFlags() {
  const std::uint32_t buttons = MouseButtons();
  const SDL_Keymod modifiers = SDL_GetModState();
  WParam flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
  if (modifiers & KMOD_SHIFT) flags |= MK_SHIFT;
  if (modifiers & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

void TranslateKey(const SDL_KeyboardEvent& event) {
  Window window = WindowFromSdlId(event.windowID);
  const KeyCode key = KeyCodeOf(event.keysym.scancode, event.keysym.sym);
  if (!window || key.virtualKey == 0) return;
  const bool down = event.type == SDL_KEYDOWN;
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0,
             control = (event.keysym.mod & KMOD_CTRL) != 0;
  // Alt combinations, Alt itself and F10 are system keys; Ctrl+Alt (AltGr) types normally.
  const bool system = !control && (alt || key.virtualKey == VK_MENU || key.virtualKey == VK_F10);

  std::uint32_t bits = 1 | (static_cast<std::uint32_t>(key.scanCode & 0xFF) << 16);
  if (key.extended) bits |= 1u << 24;
  if (alt) bits |= 1u << 29;
  if (!down)
    bits |= 3u << 30;  // previous state down, transition up
  else if (event.repeat)
    bits |= 1u << 30;  // the key was already down

  const std::uint32_t message =
      down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  PostInputMessage(window, message, static_cast<WParam>(key.virtualKey), static_cast<LParam>(bits),
                   event.keysym.mod);
}

void TranslateText(const SDL_TextInputEvent& event) {
  Window window = WindowFromSdlId(event.windowID);
  if (!window) return;
  for (const char byte : Utf8ToWindows1252(event.text)) {
    const auto character = static_cast<unsigned char>(byte);
    // Control characters come from TranslateMessage, with their keys.
    if (character < 0x20 || character == 0x7F) continue;
    PostInputMessage(window, WM_CHAR, character, 1);
  }
}

void TranslateMouseMotion(const SDL_MouseMotionEvent& event) {
  Window window = WindowFromSdlId(event.windowID);
  if (!window) return;
  MouseButtons() = event.state;
  PostInputMessage(window, WM_MOUSEMOVE, MouseKeyFlags(), MakeLParam(event.x, event.y));
}

void TranslateMouseButton(const SDL_MouseButtonEvent& event) {
  Window window = WindowFromSdlId(event.windowID);
  if (!window) return;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  std::uint32_t message = 0;
  switch (event.button) {
    case SDL_BUTTON_LEFT:
      message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      break;
    case SDL_BUTTON_RIGHT:
      message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      break;
    case SDL_BUTTON_MIDDLE:
      message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      break;
    default:
      return;
  }
  if (down)
    MouseButtons() |= SDL_BUTTON(event.button);
  else
    MouseButtons() &= ~SDL_BUTTON(event.button);
  PostInputMessage(window, message, MouseKeyFlags(), MakeLParam(event.x, event.y));
}

void TranslateMouseWheel(const SDL_MouseWheelEvent& event) {
  Window window = WindowFromSdlId(event.windowID);
  const float notches =
      event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.preciseY : event.preciseY;
  const int delta = static_cast<int>(std::lround(notches * kWheelDelta));
  if (!window || delta == 0) return;
  // The wheel message carries screen coordinates.
  int left = 0, top = 0;
  GetWindowPosition(window, left, top);
  const WParam wParam = MouseKeyFlags() | (static_cast<WParam>(delta & 0xFFFF) << 16);
  PostInputMessage(window, WM_MOUSEWHEEL, wParam,
                   MakeLParam(left + event.mouseX, top + event.mouseY));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
  Window window = WindowFromSdlId(event.windowID);
  if (!window) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      PostMessage(window, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      NoteFocus(window, true);
      PostMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      NoteFocus(window, false);
      PostMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      PostMessage(window, WM_SIZE, 0, MakeLParam(event.data1, event.data2));
      break;
    case SDL_WINDOWEVENT_MOVED:
      PostMessage(window, WM_MOVE, 0, MakeLParam(event.data1, event.data2));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      InvalidateRect(window, false);
      break;
    default:
      break;
  }
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // a signal or the session asks the program to end
      if (Window first = FirstWindow())
        PostMessage(first, WM_CLOSE, 0, 0);
      else
        PostQuitMessage(0);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key);
      break;
    case SDL_TEXTINPUT:
      TranslateText(event.text);
      break;
    case SDL_MOUSEMOTION:
      TranslateMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouseButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      TranslateMouseWheel(event.wheel);
      break;
    default:
      break;
  }
}

}  // namespace vanta::win
