// Virtual-key codes and PC scan codes of SDL keys.
#pragma once

#include <SDL.h>

namespace vanta::win {

struct KeyCode {
  int virtualKey = 0;  // 0: the key has no virtual-key code
  int scanCode = 0;    // PC set-1 scan code, without the 0xE0 prefix
  bool extended = false;
};

// Letters and punctuation follow the keyboard layout (`keycode`); every other key, and the scan
// code, follow the key's position (`scancode`).
KeyCode KeyCodeOf(SDL_Scancode scancode, SDL_Keycode keycode);

}  // namespace vanta::win
