// Moving pictures in and out of device surfaces through their locks, and the one conversion
// path every load shares: crop, colour key, scale, convert to the surface's format, write.
#pragma once

#include <cstdint>

#include "platform/gfxutil/picture.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

// `rect` (null: all) of the surface as a picture in the surface's own format. Render targets
// that cannot be locked are read through a system-memory copy.
gpu::Result ReadSurface(gpu::Surface* surface, const gpu::Rect* rect, Picture& picture);

// Writes `picture` (in the surface's format, the size of `rect`) into `rect` (null: all).
// Surfaces that cannot be locked are written through a system-memory copy.
gpu::Result WriteSurface(gpu::Surface* surface, const gpu::Rect* rect, const Picture& picture);

// Loads `sourceRect` (null: all) of `source` into `destinationRect` (null: all) of the surface:
// pixels equal to `colourKey` (as 0xAARRGGBB; 0: none) become transparent black, then the
// picture is scaled with `filter` (flags; Default: box) and converted to the surface's format.
// A picture already in the surface's format and size, unkeyed, is copied byte for byte.
gpu::Result LoadPicture(gpu::Surface* destination, const gpu::Rect* destinationRect,
                        const Picture& source, const gpu::Rect* sourceRect, std::uint32_t filter,
                        std::uint32_t colourKey);

}  // namespace vanta::gfxutil
