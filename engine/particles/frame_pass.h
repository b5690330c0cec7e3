// The particle module's frame pass, called by the frame in each camera's view after the objects.
#pragma once

namespace vanta::particles {

void UpdateAndDraw();  // draws every visible system and moves it on by one frame

}  // namespace vanta::particles
