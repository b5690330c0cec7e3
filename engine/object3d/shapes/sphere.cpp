// The sphere: rings from the top (v = 0) to the bottom, segments around from u = 1 to u = 0,
// drawn as one triangle strip that zigzags between each ring and the next.
#include <cmath>

#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"

namespace vanta::object3d {

namespace {

constexpr std::int64_t MaxCount = 65535;

}  // namespace

std::unique_ptr<Mesh> MakeSphereMesh(const Vector3& centre, float radius, std::int32_t rings,
                                     std::int32_t segments, std::uint32_t fvf) {
  if (rings < 1 || segments < 1) return nullptr;
  const std::int64_t vertices = (std::int64_t{rings} + 1) * (std::int64_t{segments} + 1);
  const std::int64_t indices = std::int64_t{rings} * (std::int64_t{segments} + 1) * 2;
  if (vertices > MaxCount || indices > MaxCount) return nullptr;
  auto mesh = NewMesh(fvf, static_cast<std::int32_t>(vertices), static_cast<std::int32_t>(indices));
  if (mesh) FillSphere(*mesh, centre, radius, rings, segments);
  return mesh;
}

void FillSphere(Mesh& mesh, const Vector3& centre, float radius, std::int32_t rings,
                std::int32_t segments) {
  const VertexLayout layout = DecodeLayout(mesh);
  const float dPhi = 3.1415927f / static_cast<float>(rings);
  const float dTheta = 6.2831855f / static_cast<float>(segments);
  std::int32_t k = 0, b = 0;
  std::size_t index = 0;
  for (std::int32_t i = 0; i <= rings; ++i) {
    const float phi = static_cast<float>(i) * dPhi;
    const float ringRadius = std::sin(phi), y = std::cos(phi);
    const float v = static_cast<float>(i) / static_cast<float>(rings);
    for (std::int32_t j = 0; j <= segments; ++j, ++k) {
      const float theta = static_cast<float>(j) * dTheta;
      const float x = std::sin(theta) * ringRadius, z = std::cos(theta) * ringRadius;
      const float u = 1.0f - static_cast<float>(j) / static_cast<float>(segments);
      WriteShapeVertex(mesh, layout, k, centre + Vector3{x, y, z} * radius,
                       maths::Normalize(Vector3{x, y, z}), u, v);
      if (i < rings) {
        mesh.indices[index++] = static_cast<std::uint16_t>(b);
        mesh.indices[index++] = static_cast<std::uint16_t>(b + segments + 1);
        ++b;
      }
    }
  }
  mesh.primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleStrip);
  mesh.drawVertexCount = mesh.vertexCount;
  mesh.drawPrimitiveCount = mesh.indexCount - 2;
}

}  // namespace vanta::object3d
