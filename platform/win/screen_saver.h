// Keeping the screen saver from starting while the display runs.
#pragma once

namespace vanta::win {

void ScreenSaverOff();  // the screen saver stays off until ScreenSaverOn
void ScreenSaverOn();

}  // namespace vanta::win
