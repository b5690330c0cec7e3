// Windows and window classes on SDL: the class registry (class name -> window procedure), the
// live windows in creation order with their SDL windows, captions, focus and default message
// processing. Every window is an OpenGL-capable SDL window so the device layer can draw into it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/internal.h"
#include "platform/win/windows1252.h"

namespace vanta::win {
namespace {

constexpr std::uint32_t kSizingFrame = 0x00040000u;  // WS_THICKFRAME
constexpr std::uint32_t kCaption = 0x00C00000u;      // WS_CAPTION

// A pop-up has no frame unless it asks for a caption; a sizing frame makes a window resizable.
bool Framed(std::uint32_t style) { return !(style & WS_POPUP) || (style & kCaption) == kCaption; }
bool Sizable(std::uint32_t style) { return (style & kSizingFrame) != 0; }

struct WindowSystem {
  bool initialized = false;
  std::unordered_map<std::string, WindowProc> classes;
  std::vector<std::unique_ptr<WindowRecord>> windows;  // creation order
  Window focus = nullptr;
};

WindowSystem& System() {
  static auto& system = *new WindowSystem;
  return system;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
  });
}

void SetCaption(Window window, const char* text) {
  window->title = text ? text : "";
  SDL_SetWindowTitle(window->sdl, Windows1252ToUtf8(window->title).c_str());
}

}  // namespace

bool Initialize() {
  WindowSystem& system = System();
  if (system.initialized) return true;
  // Closing the last window is the program's decision (WM_CLOSE), not SDL's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  // Windows get their pixel format when they are made. The device renders into framebuffers of
  // its own and only copies the picture to the window, which needs no depth or stencil.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  system.initialized = true;
  return true;
}

bool VideoReady() { return System().initialized; }

bool HasRealDisplay() {
  if (!Initialize()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool RegisterWindowClass(const std::string& className, WindowProc procedure) {
  if (className.empty() || !procedure) return false;
  return System().classes.emplace(className, procedure).second;
}

Window CreateWindow(const std::string& className, const std::string& title, std::uint32_t style,
                    int x, int y, int width, int height) {
  WindowSystem& system = System();
  const auto windowClass = system.classes.find(className);
  if (windowClass == system.classes.end() || !Initialize()) return nullptr;

  std::uint32_t flags =
      SDL_WINDOW_OPENGL | ((style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  if (!Framed(style)) flags |= SDL_WINDOW_BORDERLESS;
  if (Sizable(style)) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sdl = SDL_CreateWindow(Windows1252ToUtf8(title).c_str(), x, y, std::max(width, 1),
                                     std::max(height, 1), flags);
  if (!sdl) return nullptr;
  // Typed characters (WM_CHAR) need text input on; SDL turns it off when a window with the
  // keyboard focus goes away, so every new window asks for it again.
  SDL_StartTextInput();

  auto record = std::make_unique<WindowRecord>();
  record->sdl = sdl;
  record->sdlId = SDL_GetWindowID(sdl);
  record->className = className;
  record->title = title;
  record->procedure = windowClass->second;
  system.windows.push_back(std::move(record));
  return system.windows.back().get();
}

void DestroyWindow(Window window) {
  if (!IsWindow(window) || window->destroying) return;
  window->destroying = true;
  SendMessage(window, WM_DESTROY, 0, 0);
  ForgetMessagesFor(window);
  WindowSystem& system = System();
  if (system.focus == window) system.focus = nullptr;
  SDL_DestroyWindow(window->sdl);
  std::erase_if(system.windows, [window](const auto& record) { return record.get() == window; });
}

bool IsWindow(Window window) {
  if (!window) return false;
  const auto& windows = System().windows;
  return std::any_of(windows.begin(), windows.end(),
                     [window](const auto& record) { return record.get() == window; });
}

Window WindowFromSdlId(std::uint32_t sdlId) {
  for (const auto& record : System().windows)
    if (record->sdlId == sdlId) return record.get();
  return nullptr;
}

Window FirstWindow() {
  const auto& windows = System().windows;
  return windows.empty() ? nullptr : windows.front().get();
}

WindowProc SetWindowProcedure(Window window, WindowProc procedure) {
  if (!IsWindow(window) || !procedure) return nullptr;
  return std::exchange(window->procedure, procedure);
}

void ShowWindow(Window window, bool show) {
  if (!IsWindow(window)) return;
  if (show)
    SDL_ShowWindow(window->sdl);
  else
    SDL_HideWindow(window->sdl);
}

bool IsWindowVisible(Window window) {
  return IsWindow(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
}

void MinimizeWindow(Window window) {
  if (IsWindow(window)) SDL_MinimizeWindow(window->sdl);
}

void MaximizeWindow(Window window) {
  if (!IsWindow(window)) return;
  SDL_ShowWindow(window->sdl);
  SDL_MaximizeWindow(window->sdl);
}

void RestoreWindow(Window window) {
  if (!IsWindow(window)) return;
  SDL_ShowWindow(window->sdl);
  SDL_RestoreWindow(window->sdl);
}

void SetWindowStyle(Window window, std::uint32_t style) {
  if (!IsWindow(window)) return;
  SDL_SetWindowBordered(window->sdl, Framed(style) ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window->sdl, Sizable(style) ? SDL_TRUE : SDL_FALSE);
}

void SetWindowPosition(Window window, int x, int y, int width, int height, bool show) {
  if (!IsWindow(window)) return;
  SDL_SetWindowPosition(window->sdl, x, y);
  SDL_SetWindowSize(window->sdl, std::max(width, 1), std::max(height, 1));
  if (show) SDL_ShowWindow(window->sdl);
}

void GetWindowPosition(Window window, int& x, int& y) {
  x = y = 0;
  if (IsWindow(window)) SDL_GetWindowPosition(window->sdl, &x, &y);
}

Rect GetClientRect(Window window) {
  Rect rect;
  if (IsWindow(window)) SDL_GetWindowSize(window->sdl, &rect.right, &rect.bottom);
  return rect;
}

std::string GetWindowText(Window window) {
  return IsWindow(window) ? window->title : std::string();
}

bool SetWindowText(Window window, const char* text) {
  return IsWindow(window) &&
         SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LParam>(text)) != 0;
}

Window FindWindow(const std::string& title) {
  for (const auto& record : System().windows)
    if (!record->destroying && EqualIgnoringCase(record->title, title)) return record.get();
  return nullptr;
}

void SetFocus(Window window) {
  if (window && !IsWindow(window)) return;
  System().focus = window;
  if (window) SDL_RaiseWindow(window->sdl);
}

Window GetFocus() { return System().focus; }

void NoteFocus(Window window, bool gained) {
  Window& focus = System().focus;
  if (gained)
    focus = window;
  else if (focus == window)
    focus = nullptr;
}

void* NativeWindow(Window window) { return IsWindow(window) ? window->sdl : nullptr; }

LParam DefWindowProc(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
  if (!IsWindow(window)) return 0;
  switch (message) {
    case WM_SETTEXT:
      SetCaption(window, reinterpret_cast<const char*>(lParam));
      return 1;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace vanta::win
