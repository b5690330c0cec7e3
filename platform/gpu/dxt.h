// Software decoding of DXT1-5 blocks, for GL implementations without S3TC decompression.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

// Decodes `height` pixel rows of `width` pixels, starting at the block row `blocks` points to,
// into B,G,R,A bytes (`width` * 4 bytes a row). Colours expand 5/6 bits by bit replication and
// interpolate with truncation, as common GL decoders do.
void DecodeDxt(Format format, const std::uint8_t* blocks, std::size_t blockRowBytes, int width,
               int height, std::uint8_t* pixels);

}  // namespace vanta::gpu
