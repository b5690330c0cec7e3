// The box and the pyramid made from it: four vertices a face, faces in the order front (-z),
// back (+z), top, bottom, right, left, and two triangles (4f, 4f+1, 4f+2), (4f+2, 4f+3, 4f) each.
#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"

namespace vanta::object3d {

namespace {

constexpr std::int32_t BoxVertices = 24, BoxIndices = 36;

// Per face: the normal, then per vertex which corner (0 low, 1 high) each axis takes, and (u, v).
struct BoxCorner {
  int x, y, z;
  float u, v;
};
struct BoxFace {
  Vector3 normal;
  BoxCorner corners[4];
};
constexpr BoxFace Faces[6] = {
    {{0, 0, -1}, {{0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {1, 0, 0, 1, 1}, {0, 0, 0, 0, 1}}},
    {{0, 0, 1}, {{0, 1, 1, 1, 0}, {0, 0, 1, 1, 1}, {1, 0, 1, 0, 1}, {1, 1, 1, 0, 0}}},
    {{0, 1, 0}, {{0, 1, 1, 0, 0}, {1, 1, 1, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}}},
    {{0, -1, 0}, {{0, 0, 1, 0, 1}, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 0, 1, 1, 1}}},
    {{1, 0, 0}, {{1, 1, 0, 0, 0}, {1, 1, 1, 1, 0}, {1, 0, 1, 1, 1}, {1, 0, 0, 0, 1}}},
    {{-1, 0, 0}, {{0, 1, 0, 1, 0}, {0, 0, 0, 1, 1}, {0, 0, 1, 0, 1}, {0, 1, 1, 0, 0}}},
};

}  // namespace

std::unique_ptr<Mesh> MakeBoxMesh(const Vector3& low, const Vector3& high, std::uint32_t fvf) {
  auto mesh = NewMesh(fvf, BoxVertices, BoxIndices);
  if (mesh) FillBox(*mesh, low, high);
  return mesh;
}

void FillBox(Mesh& mesh, const Vector3& low, const Vector3& high) {
  const VertexLayout layout = DecodeLayout(mesh);
  for (int f = 0; f < 6; ++f) {
    for (int c = 0; c < 4; ++c) {
      const BoxCorner& k = Faces[f].corners[c];
      const Vector3 p{k.x ? high.x : low.x, k.y ? high.y : low.y, k.z ? high.z : low.z};
      WriteShapeVertex(mesh, layout, 4 * f + c, p, Faces[f].normal, k.u, k.v);
    }
    const int b = 4 * f;
    const int triangles[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
    for (int i = 0; i < 6; ++i)
      mesh.indices[static_cast<std::size_t>(6 * f + i)] = static_cast<std::uint16_t>(triangles[i]);
  }
  mesh.primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleList);
  mesh.drawVertexCount = BoxVertices;
  mesh.drawPrimitiveCount = BoxIndices / 3;
}

std::unique_ptr<Mesh> MakePyramidMesh(float halfSize) {
  const float s = halfSize;
  auto mesh = MakeBoxMesh({-s, -s, -s}, {s, s, s}, PyramidFormat);
  if (!mesh) return nullptr;
  const VertexLayout layout = DecodeLayout(*mesh);
  for (std::int32_t v = 0; v < mesh->vertexCount; ++v)
    if (ReadFloat(*mesh, v, layout.position + 4) == s)
      WriteVector(*mesh, v, layout.position, {0, s, 0});
  return mesh;
}

}  // namespace vanta::object3d
