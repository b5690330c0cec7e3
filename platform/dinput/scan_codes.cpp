// SDL scan codes -> PC scan codes as the keyboard device indexes its state: the set-1 code of the
// key's position, + 0x80 for extended keys (the arrows are 200, 208, 203 and 205; right Control
// is 157). The position table is the window layer's; a few keys differ here.
#include "platform/dinput/internal.h"
#include "platform/win/keys.h"

namespace vanta::dinput {

int ScanCodeOf(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_PAUSE:
      return 0xC5;  // key messages give Pause Num Lock's code without the extended flag
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 0x45;
    case SDL_SCANCODE_KP_COMMA:
      return 0xB3;
    default:
      break;
  }
  const win::KeyCode key = win::KeyCodeOf(scancode, SDLK_UNKNOWN);
  if (key.scanCode == 0) return 0;
  return (key.scanCode & 0x7F) | (key.extended ? 0x80 : 0);
}

}  // namespace vanta::dinput
