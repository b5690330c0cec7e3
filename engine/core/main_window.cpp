// Creating the main window and selecting its cursors.
#include "engine/core/main_window.h"

#include <cstdio>
#include <string>

#include "engine/core/core_state.h"

namespace vanta {
namespace core {

namespace {

std::uint32_t StyleForMode(int mode) {
  switch (mode) {
    case 0: return win::WS_POPUP;
    case 1: return win::WS_OVERLAPPEDWINDOW;
    case 2:
    case 3:
    case 4: return win::WS_POPUP;
    default: return 0;
  }
}

win::Cursor LoadCursorOr(const char* file, win::Cursor fallback) {
  win::Cursor cursor = win::LoadCursorFile(file, 32, 32);
  return cursor ? cursor : fallback;
}

void LoadCursors() {
  WindowState& w = State().window;
  w.arrowCursor = LoadCursorOr("arrow.cur", win::SystemArrowCursor());
  w.busyCursor = LoadCursorOr("hourglass.cur", win::SystemWaitCursor());
  for (int n = CustomCursorFirst; n <= CustomCursorLast; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "pointer%d.cur", n);
    w.customCursors[n] = win::LoadCursorFile(file, 32, 32);
  }
}

}  // namespace

win::Window MainWindow() { return static_cast<win::Window>(Data().WindowHandle); }

void CreateMainWindow(int mode, int width, int height, void* instance, const char* title) {
  CoreData& d = Data();
  WindowState& w = State().window;
  LoadCursors();

  const std::string windowName = title ? title : "Vanta Application";
  const std::string className = windowName + "12345";
  if (!d.WindowHandle) win::RegisterWindowClass(className, WindowProcedure);

  w.currentCursor = w.arrowCursor;
  w.previousCursor = win::SetCursor(w.currentCursor);

  int x = 0, y = 0;
  if (mode == 1) {
    x = (w.desktopWidth - width) / 2;
    y = (w.desktopHeight - height) / 2;
  }
  if (d.WindowHandle) {
    win::SetWindowProcedure(MainWindow(), WindowProcedure);
  } else {
    d.WindowHandle = win::CreateWindow(className, windowName, StyleForMode(mode), x, y, width,
                                       height);
  }
  d.Instance = instance;
}

void DestroyStartupCursors() {
  WindowState& w = State().window;
  win::DestroyCursor(w.arrowCursor);
  win::DestroyCursor(w.busyCursor);
  w.arrowCursor = w.busyCursor = nullptr;
}

}  // namespace core

void SetCursorByNumber(int number) {
  core::WindowState& w = core::State().window;
  if (number == 0) {
    w.currentCursor = w.arrowCursor;
  } else if (number == 1) {
    w.currentCursor = w.busyCursor;
  } else if (number >= core::CustomCursorFirst && number <= core::CustomCursorLast) {
    w.currentCursor = w.customCursors[number];
  } else {
    return;
  }
  win::SetCursor(w.currentCursor);
}

}  // namespace vanta
