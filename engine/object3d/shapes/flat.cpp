// The flat shapes: the plane (two triangles of six vertices, no indices) in its facing and
// back-facing forms, and the single triangle.
#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"

namespace vanta::object3d {

namespace {

struct FlatVertex {
  float x, y;  // in half sizes
  float u, v;
};
constexpr FlatVertex FacingPlane[6] = {{-1, 1, 1, 0}, {1, 1, 0, 0},  {-1, -1, 1, 1},
                                       {1, 1, 0, 0},  {1, -1, 0, 1}, {-1, -1, 1, 1}};
constexpr FlatVertex BackFacingPlane[6] = {{-1, 1, 0, 0}, {1, 1, 1, 0},   {1, -1, 1, 1},
                                           {1, -1, 1, 1}, {-1, -1, 0, 1}, {-1, 1, 0, 0}};

}  // namespace

std::unique_ptr<Mesh> MakePlaneMesh(float halfWidth, float halfHeight, bool backFacing) {
  auto mesh = NewMesh(ShapeFormat, 6, 0);
  if (!mesh) return nullptr;
  const VertexLayout layout = DecodeLayout(*mesh);
  const FlatVertex* vertices = backFacing ? BackFacingPlane : FacingPlane;
  const Vector3 normal{0, 0, backFacing ? -1.0f : 1.0f};
  for (int i = 0; i < 6; ++i)
    WriteShapeVertex(*mesh, layout, i, {vertices[i].x * halfWidth, vertices[i].y * halfHeight, 0},
                     normal, vertices[i].u, vertices[i].v);
  return mesh;
}

std::unique_ptr<Mesh> MakeTriangleMesh(const Vector3& a, const Vector3& b, const Vector3& c) {
  auto mesh = NewMesh(ShapeFormat, 3, 0);
  if (!mesh) return nullptr;
  const VertexLayout layout = DecodeLayout(*mesh);
  const Vector3 normal{0, 0, -1};
  WriteShapeVertex(*mesh, layout, 0, a, normal, 0, 0);
  WriteShapeVertex(*mesh, layout, 1, b, normal, 1, 0);
  WriteShapeVertex(*mesh, layout, 2, c, normal, 1, 1);
  return mesh;
}

}  // namespace vanta::object3d
