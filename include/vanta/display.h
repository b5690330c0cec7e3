// The display: window layout and frame rate.
#pragma once

namespace vanta {

void SetWindowTitle(const char* title);  // caption of the main window (at most 255 characters)
float ScreenFrameRate();                 // frames per second over the last full second

}  // namespace vanta
