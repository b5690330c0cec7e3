// The round shapes: the open cylinder (a strip of 31 vertex pairs, top then bottom, the last
// pair on the first's place with u = 0) and the cone (eleven apex and base pairs and a last
// base vertex, one triangle per pair, no base cap).
#include <cmath>

#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"

namespace vanta::object3d {

namespace {

constexpr int CylinderPairs = 31;
constexpr float CylinderStep = 0.20943952f, CylinderUStep = 0.033333335f;
constexpr int ConeSides = 12;  // base vertices; the last lies on the first
constexpr float ConeStep = 0.5711987f, ConeUStep = 0.09090909f;

}  // namespace

std::unique_ptr<Mesh> MakeCylinderMesh(float size) {
  auto mesh = NewMesh(ShapeFormat, 2 * CylinderPairs, 0);
  if (!mesh) return nullptr;
  const VertexLayout layout = DecodeLayout(*mesh);
  const float r = size / 2;
  for (int i = 0; i < CylinderPairs; ++i) {
    const float angle = static_cast<float>(i) * CylinderStep;
    const float x = std::sin(angle) * r, z = std::cos(angle) * r;
    const Vector3 normal = maths::Normalize(Vector3{x, 0, z});
    const float u = 1.0f - static_cast<float>(i) * CylinderUStep;
    WriteShapeVertex(*mesh, layout, 2 * i, {x, r, z}, normal, u, 0);
    WriteShapeVertex(*mesh, layout, 2 * i + 1, {x, -r, z}, normal, u, 1);
  }
  mesh->primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleStrip);
  mesh->drawVertexCount = 2 * CylinderPairs;
  mesh->drawPrimitiveCount = 2 * CylinderPairs - 2;
  return mesh;
}

std::unique_ptr<Mesh> MakeConeMesh(float size) {
  constexpr std::int32_t vertices = 2 * ConeSides - 1, triangles = ConeSides - 1;
  auto mesh = NewMesh(ShapeFormat, vertices, 3 * triangles);
  if (!mesh) return nullptr;
  const VertexLayout layout = DecodeLayout(*mesh);
  const float h = size / 2, r = size / 2;
  // The side's slope: height over radius is always 2, so atan(2) (which also keeps a cone of
  // size 0 free of 0 / 0).
  const float slope = std::atan(2.0f) * 57.2957763671875f;
  const float ny = (90.0f - slope) / 90.0f;
  for (int i = 0; i < ConeSides; ++i) {
    const float angle = static_cast<float>(i) * ConeStep;
    const float x = std::sin(angle) * r, z = std::cos(angle) * r;
    const Vector3 normal = maths::Normalize(Vector3{x, ny, z});
    if (i < ConeSides - 1) {
      const float u = 1.0f - static_cast<float>(i) * ConeUStep;
      WriteShapeVertex(*mesh, layout, 2 * i, {0, h, 0}, normal, u, 0);
      WriteShapeVertex(*mesh, layout, 2 * i + 1, {x, -h, z}, normal, u, 1);
    } else {
      WriteShapeVertex(*mesh, layout, vertices - 1, {x, -h, z}, normal, 0, 1);
    }
  }
  for (int i = 0; i < triangles; ++i) {
    const int third = i == triangles - 1 ? vertices - 1 : 2 * i + 3;
    const int corners[3] = {2 * i, 2 * i + 1, third};
    for (int c = 0; c < 3; ++c)
      mesh->indices[static_cast<std::size_t>(3 * i + c)] = static_cast<std::uint16_t>(corners[c]);
  }
  return mesh;
}

}  // namespace vanta::object3d
