// Single texels of the colour formats images are made in, as 0xAARRGGBB colours (formats
// without alpha read as opaque).
#pragma once

#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::image {

// False (and nothing written) for a format this does not handle.
bool WriteTexel(gpu::Format format, void* texel, std::uint32_t argb);
bool ReadTexel(gpu::Format format, const void* texel, std::uint32_t& argb);

}  // namespace vanta::image
