// What the sprite renderer offers other modules besides the frame hooks.
#pragma once

#include "platform/gpu/gpu.h"

namespace vanta::sprite {

// Draws `texture` at once over the rectangle (x1, y1)-(x2, y2), showing uExtent x vExtent of it;
// a negative vExtent shows the whole height upside down (v from 1 at the top to 0 at the bottom).
void PasteTexture(gpu::BaseTexture* texture, float uExtent, float vExtent, float x1, float y1,
                  float x2, float y2);

}  // namespace vanta::sprite
