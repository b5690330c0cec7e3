// The particle module's frame steps: every visible system moves on once a frame, before the
// camera passes, and is drawn in each camera's view after the objects.
#pragma once

namespace vanta::particles {

void AdvanceVisible();  // moves every visible system on by one frame
void DrawVisible();     // draws every visible system in the current view

}  // namespace vanta::particles
