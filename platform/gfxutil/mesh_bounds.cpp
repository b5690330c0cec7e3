#include "platform/gfxutil/mesh_bounds.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vanta::gfxutil {
namespace {

bool PositionsOf(std::span<const std::uint8_t> vertices, std::uint32_t count,
                 std::uint32_t stride, std::vector<Float3>& positions) {
  if (count == 0 || stride < sizeof(Float3) ||
      (count - 1ull) * stride + sizeof(Float3) > vertices.size())
    return false;
  positions.resize(count);
  for (std::uint32_t v = 0; v < count; ++v)
    std::memcpy(&positions[v], vertices.data() + std::size_t{v} * stride, sizeof(Float3));
  return true;
}

bool PositionsOf(const Mesh& mesh, std::vector<Float3>& positions) {
  if (!Succeeded(CheckMesh(mesh)) || mesh.vertexCount == 0 || !mesh.layout.position.Present())
    return false;
  positions = Positions(mesh);
  return true;
}

BoundingBox BoxOf(const std::vector<Float3>& positions) {
  BoundingBox box{positions[0], positions[0]};
  for (const Float3& p : positions) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

BoundingSphere SphereOf(const std::vector<Float3>& positions) {
  double sum[3] = {};
  for (const Float3& p : positions) sum[0] += p.x, sum[1] += p.y, sum[2] += p.z;
  const double n = static_cast<double>(positions.size());
  BoundingSphere sphere{{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                         static_cast<float>(sum[2] / n)}};
  for (const Float3& p : positions) sphere.radius = std::max(sphere.radius, Length(p - sphere.centre));
  return sphere;
}

// The volume `make` gives for the positions of `source...` (raw memory or a mesh).
template <class Volume, class... Source>
gpu::Result Bound(Volume (*make)(const std::vector<Float3>&), Volume& volume,
                  const Source&... source) {
  std::vector<Float3> positions;
  if (!PositionsOf(source..., positions)) return gpu::Result::InvalidCall;
  volume = make(positions);
  return gpu::Result::Ok;
}

}  // namespace

gpu::Result ComputeBoundingBox(std::span<const std::uint8_t> vertices, std::uint32_t count,
                               std::uint32_t stride, BoundingBox& box) {
  return Bound(BoxOf, box, vertices, count, stride);
}

gpu::Result ComputeBoundingSphere(std::span<const std::uint8_t> vertices, std::uint32_t count,
                                  std::uint32_t stride, BoundingSphere& sphere) {
  return Bound(SphereOf, sphere, vertices, count, stride);
}

gpu::Result ComputeBoundingBox(const Mesh& mesh, BoundingBox& box) {
  return Bound(BoxOf, box, mesh);
}

gpu::Result ComputeBoundingSphere(const Mesh& mesh, BoundingSphere& sphere) {
  return Bound(SphereOf, sphere, mesh);
}

}  // namespace vanta::gfxutil
