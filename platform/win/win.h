// platform/win: the window layer the engine core runs on.
//
// A small window system shaped after the one the engine was designed for: window classes with a
// window procedure, one message queue that SDL events are translated into (Windows message
// numbers, virtual-key codes, client mouse coordinates), cursors read from .cur files, message
// boxes, desktop metrics, a process-wide system colour table, named shared memory and a
// millisecond clock. Everything that knows SDL for windows and events lives here.
//
// Before changing it: the engine core relies on the exact message numbers and on the order in
// which messages arrive (a key press gives WM_KEYDOWN, then WM_CHAR, then later WM_KEYUP).
// Everything runs on the thread that called Initialize.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vanta::win {

struct WindowRecord;
struct CursorRecord;
using Window = WindowRecord*;  // null: no window
using Cursor = CursorRecord*;  // null: no cursor

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using WindowProc = LParam (*)(Window window, std::uint32_t message, WParam wParam, LParam lParam);

// Message numbers.
inline constexpr std::uint32_t WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
                               WM_ACTIVATE = 0x0006, WM_SETTEXT = 0x000C, WM_PAINT = 0x000F,
                               WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014,
                               WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
                               WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105, WM_SYSCHAR = 0x0106,
                               WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201,
                               WM_LBUTTONUP = 0x0202, WM_RBUTTONDOWN = 0x0204,
                               WM_RBUTTONUP = 0x0205, WM_MBUTTONDOWN = 0x0207,
                               WM_MBUTTONUP = 0x0208, WM_MOUSEWHEEL = 0x020A, WM_SIZING = 0x0214,
                               WM_MOVING = 0x0216, WM_USER = 0x0400;

// WM_ACTIVATE low words.
inline constexpr int WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;

// Virtual-key codes the core names; the full table lives in keys.cpp.
inline constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                     VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                     VK_F10 = 0x79;

// Window styles.
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000u, WS_POPUP = 0x80000000u,
                               WS_VISIBLE = 0x10000000u;

constexpr LParam MakeLParam(int low, int high) {
  return static_cast<LParam>(static_cast<std::uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr int LowWord(std::uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
constexpr int HighWord(std::uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }

struct Message {
  Window window = nullptr;
  std::uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Starts SDL's video and event subsystems; true when a video driver is available. Safe to call
// more than once.
bool Initialize();
// True when a real display (not SDL's offscreen or dummy driver) is in use.
bool HasRealDisplay();

// Desktop metrics of the first display.
int DesktopWidth();
int DesktopHeight();
Rect WorkArea();

// Window classes and windows. Sizes are client sizes: the window manager owns the frame.
bool RegisterWindowClass(const std::string& className, WindowProc procedure);
Window CreateWindow(const std::string& className, const std::string& title, std::uint32_t style,
                    int x, int y, int width, int height);
void DestroyWindow(Window window);  // sends WM_DESTROY, then removes the window
bool IsWindow(Window window);
WindowProc SetWindowProcedure(Window window, WindowProc procedure);  // returns the previous one
void ShowWindow(Window window, bool show);
bool IsWindowVisible(Window window);
void MinimizeWindow(Window window);
void MaximizeWindow(Window window);  // shows it maximised
void RestoreWindow(Window window);   // shows it at its normal size
// Frame and sizing of a window after it was made: pop-ups are frameless unless they have a
// caption (WS_CAPTION); a sizing frame (WS_THICKFRAME) makes the window resizable.
void SetWindowStyle(Window window, std::uint32_t style);
void SetWindowPosition(Window window, int x, int y, int width, int height, bool show);
void GetWindowPosition(Window window, int& x, int& y);
Rect GetClientRect(Window window);
std::string GetWindowText(Window window);
bool SetWindowText(Window window, const char* text);  // sends WM_SETTEXT to the procedure
Window FindWindow(const std::string& title);          // this process's windows, by caption
void InvalidateRect(Window window, bool erase);       // posts WM_PAINT once until it is handled
void UpdateWindow(Window window);                     // handles a pending WM_PAINT now
void SetFocus(Window window);
Window GetFocus();
// The SDL window behind a handle, for the device layer; null for none.
void* NativeWindow(Window window);

// Message queue.
LParam SendMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam);
void PostMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam);
LParam DefWindowProc(Window window, std::uint32_t message, WParam wParam, LParam lParam);
// Takes the next message of any window, reading new SDL events first. WM_QUIT comes only once
// the queue holds nothing else. False when nothing waits.
bool PeekMessage(Message& message);
// Posts WM_CHAR for a key that types a control character (backspace, tab, return, escape,
// Ctrl+letter); printable text arrives as WM_CHAR from text input already.
void TranslateMessage(const Message& message);
LParam DispatchMessage(const Message& message);
void PostQuitMessage(int exitCode);

// Cursors. A .cur file is read as the given size; null when missing or unreadable.
Cursor LoadCursorFile(const std::string& path, int width, int height);
Cursor SystemArrowCursor();
Cursor SystemWaitCursor();
Cursor SetCursor(Cursor cursor);  // shows it over our windows; returns the previous one
Cursor GetCursor();
void DestroyCursor(Cursor cursor);  // the system cursors are never destroyed
int ShowCursor(bool show);          // display counter; the pointer shows while it is >= 0

// Message boxes. A real box when a real display is present and VANTA_MESSAGES is not "stderr";
// otherwise one line on standard error. Never blocks without a display.
enum class MessageIcon { None, Error, Information };
void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon);
struct ShownMessage {
  std::string text, caption;
  MessageIcon icon = MessageIcon::None;
  int count = 0;  // boxes shown so far
};
const ShownMessage& LastMessage();  // for tests

// Notices: one line on standard error, "Vanta: " and the text, for what a user should know but
// need not act on (no audio device, say). Never a box, never blocks.
void Notice(const std::string& text);
const std::string& LastNotice();  // for tests; empty before the first notice

// The system colour table (indices 0 to 30), kept per process.
std::uint32_t GetSysColor(int index);
void SetSysColors(int count, const int* indices, const std::uint32_t* colours);

// Named shared memory between processes, readable and writable by this user only.
struct SharedMemory {
  void* data = nullptr;
  std::size_t size = 0;
  int descriptor = -1;
  std::string name;
};
// Creates (or opens an existing block owned by this user) and maps `size` bytes. False on failure.
bool CreateSharedMemory(const std::string& name, std::size_t size, SharedMemory& block);
// Unmaps; `remove` also deletes the name.
void ReleaseSharedMemory(SharedMemory& block, bool remove);

// Milliseconds on a monotonic clock, wrapping at 2^32.
std::uint32_t TimeGetTime();
void SleepMilliseconds(std::uint32_t ms);
// Seconds on the high-resolution monotonic clock.
double HighResolutionSeconds();

// Tests: shift TimeGetTime by an offset (to cross the wrap-around).
void SetTimeOffsetForTesting(std::uint32_t offset);

// Clipboard text. The engine's texts are Windows-1252; the system clipboard holds UTF-8. Under a
// real X display this is the CLIPBOARD selection, which other programs read while ours keeps
// pumping its messages.
bool SetClipboardText(const std::string& text);  // false when the clipboard cannot be opened
bool HasClipboardText();
std::string GetClipboardText();  // empty when there is none

// The registry: values under key paths, kept for this user in one file-backed store
// ($XDG_CONFIG_HOME/vanta/registry, else ~/.config/vanta/registry) that every program of the
// engine shares. Key paths and value names are data compared without regard to case; they never
// become file names. Writes replace the store atomically and are serialised between processes.
inline constexpr std::uint32_t REG_SZ = 1, REG_DWORD = 4;
struct RegistryValue {
  std::uint32_t type = REG_SZ;
  std::string data;  // REG_SZ: the text without its terminator; REG_DWORD: 4 bytes, little end
};
bool WriteRegistryValue(const std::string& keyPath, const std::string& valueName,
                        const RegistryValue& value);  // false when the store cannot be written
// False when the key or the value does not exist.
bool ReadRegistryValue(const std::string& keyPath, const std::string& valueName,
                       RegistryValue& value);
std::string RegistryStorePath();

// A picture the program paints itself (the console without a display): 0x00RRGGBB words, row 0
// at the top.
struct Canvas {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
// Copies the canvas's top-left part into the window's client area and shows it; false when the
// window has no surface of its own to show it in.
bool PaintCanvas(Window window, const Canvas& canvas);
// Tests: the window's surface as PaintCanvas left it (0x00RRGGBB words).
std::vector<std::uint32_t> ReadWindowSurfaceForTesting(Window window, int& width, int& height);

}  // namespace vanta::win
