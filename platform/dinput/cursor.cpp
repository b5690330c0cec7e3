// Placing the system cursor over a window.
#include "platform/dinput/internal.h"

namespace vanta::dinput {

void SetCursorPosition(win::Window window, int x, int y) {
  if (auto* sdl = static_cast<SDL_Window*>(win::NativeWindow(window)))
    SDL_WarpMouseInWindow(sdl, x, y);
}

}  // namespace vanta::dinput
