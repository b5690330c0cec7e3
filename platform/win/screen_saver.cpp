// The screen saver on SDL: inhibited while the display runs.
#include "platform/win/screen_saver.h"

#include <SDL.h>

namespace vanta::win {

void ScreenSaverOff() { SDL_DisableScreenSaver(); }
void ScreenSaverOn() { SDL_EnableScreenSaver(); }

}  // namespace vanta::win
