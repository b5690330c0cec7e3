// Scaling 0xAARRGGBB pictures with the filters of the filter flags: none (no scaling: the part
// that fits is copied, the rest is transparent black), point (nearest texel centre), linear
// (bilinear between texel centres) and box / triangle (the average of the source area each
// destination texel covers; a 2:1 reduction is the 2 x 2 box of mip chains). Edges clamp; the
// mirror, dither and sRGB modifiers change nothing.
#pragma once

#include <cstdint>

#include "platform/gfxutil/picture.h"

namespace vanta::gfxutil {

// The filter a flags value selects, with Default (or an unknown filter) as `fallback`.
std::uint32_t FilterOf(std::uint32_t flags, std::uint32_t fallback);

// `filter` is one of filter::None ... filter::Box. Equal sizes copy the picture unchanged.
ArgbImage Resample(const ArgbImage& source, std::uint32_t width, std::uint32_t height,
                   std::uint32_t filter);

}  // namespace vanta::gfxutil
