// Bounding volumes of vertex positions: the axis-aligned box, and the sphere around the mean of
// the positions that reaches the farthest of them. Either from raw vertex memory (three floats
// at the start of each vertex, as vertex buffers hold them) or from a mesh (its position
// component, whatever its type). Every vertex counts, whether a face uses it or not.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

struct BoundingBox {
  Float3 min, max;
};
struct BoundingSphere {
  Float3 centre;
  float radius = 0;
};

// InvalidCall for no vertices, a stride below 12 bytes or memory shorter than
// (count - 1) × stride + 12 bytes.
gpu::Result ComputeBoundingBox(std::span<const std::uint8_t> vertices, std::uint32_t count,
                               std::uint32_t stride, BoundingBox& box);
gpu::Result ComputeBoundingSphere(std::span<const std::uint8_t> vertices, std::uint32_t count,
                                  std::uint32_t stride, BoundingSphere& sphere);
// InvalidCall for a broken mesh, no vertices or no position.
gpu::Result ComputeBoundingBox(const Mesh& mesh, BoundingBox& box);
gpu::Result ComputeBoundingSphere(const Mesh& mesh, BoundingSphere& sphere);

}  // namespace vanta::gfxutil
