// The matrix module's two draw passes, called by the frame in each camera's view.
#pragma once

namespace vanta::matrix {

void DrawEarlyPass();  // grids drawn before the objects
void DrawLatePass();   // grids drawn last (blended ones)

}  // namespace vanta::matrix
