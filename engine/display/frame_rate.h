// Frame counting for ScreenFrameRate.
#pragma once

namespace vanta::display {

// Called when a scene begins: a frame happened.
void NoteFrameBegun();

}  // namespace vanta::display
