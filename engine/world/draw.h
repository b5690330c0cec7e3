// The world module's draw entry, called by the frame in each camera's view before the objects.
#pragma once

namespace vanta::world {

void DrawWorld();

}  // namespace vanta::world
