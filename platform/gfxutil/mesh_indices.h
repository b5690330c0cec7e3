// Index lists as the device and files store them: little-endian 16-bit (format::INDEX16) or
// 32-bit (format::INDEX32) words, to and from the 32-bit lists meshes hold.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

// INDEX16 while every vertex of `vertexCount` can be named in 16 bits (up to 65 535 vertices,
// the device's 16-bit limit), INDEX32 beyond.
gpu::Format IndexFormatFor(std::uint32_t vertexCount);

// InvalidCall for another format or a byte count that is not a whole number of indices.
gpu::Result ReadIndices(std::span<const std::uint8_t> bytes, gpu::Format format,
                        std::vector<std::uint32_t>& indices);
// InvalidCall for another format or, for INDEX16, an index above 65 535.
gpu::Result WriteIndices(std::span<const std::uint32_t> indices, gpu::Format format,
                         std::vector<std::uint8_t>& bytes);

}  // namespace vanta::gfxutil
