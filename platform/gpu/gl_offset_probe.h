// How many glPolygonOffset units make a depth difference of 1 in a depth buffer of a given GL
// format: GL leaves the size of a unit to the implementation (the smallest resolvable step, or a
// multiple of it), while a device's depth bias is a plain depth difference.
#pragma once

#include <epoxy/gl.h>

namespace vanta::gpu {

// Measured by drawing with an offset into a small framebuffer of that depth format and reading
// the depth back; 0 when the format cannot be drawn into. Needs a current GL context; leaves the
// framebuffer, program, vertex array and fixed state it touched at GL's defaults.
float MeasureOffsetUnitsPerDepth(GLenum depthFormat, int depthBits);

}  // namespace vanta::gpu
