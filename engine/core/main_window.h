// The engine's one top-level window: creation, cursors, the window procedure and the pump.
#pragma once

#include <cstdint>

#include "platform/win/win.h"

namespace vanta::core {

// Creates the main window (or takes over CoreData::WindowHandle) with the style of `mode`.
void CreateMainWindow(int mode, int width, int height, void* instance, const char* title);
win::Window MainWindow();
win::LParam WindowProcedure(win::Window window, std::uint32_t message, win::WParam wParam,
                            win::LParam lParam);
void DestroyStartupCursors();  // the arrow and busy cursors; custom cursors stay
void SaveSysColours();
void RestoreSysColours();

}  // namespace vanta::core
