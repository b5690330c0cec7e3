// The draw layers of a camera pass, each called by its frame hook: the main layer (after the
// update), the depth-sorted layer of ghost and transparent objects, and the overlay of locked
// and no-depth objects.
#pragma once

namespace vanta::object3d::render {

void UpdateAndDrawMainLayer();
void DrawSortedLayer();
void DrawOverlayLayer();

}  // namespace vanta::object3d::render
