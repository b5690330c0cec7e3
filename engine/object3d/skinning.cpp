// Skinning on the CPU.
#include "engine/object3d/skinning.h"

#include <vector>

#include "engine/object3d/vertex_layout.h"

namespace vanta::object3d {

namespace {

void Skin(Mesh& mesh, const Matrix& own) {
  const VertexLayout layout = DecodeLayout(mesh);
  if (layout.position < 0 || mesh.restVertices.size() != mesh.vertices.size()) return;
  const auto count = static_cast<std::size_t>(mesh.vertexCount);
  std::vector<Vector3> places(count), normals(count);
  std::vector<float> weight(count);
  Mesh rest;  // reads the rest copy through the same accessors
  rest.vertexStride = mesh.vertexStride;
  rest.vertices.swap(mesh.restVertices);
  for (const Bone& bone : mesh.bones) {
    if (!bone.frame) continue;
    const Matrix m = maths::Multiply(bone.offset, bone.frame->combinedMatrix);
    for (std::size_t i = 0; i < bone.vertices.size() && i < bone.weights.size(); ++i) {
      const auto v = static_cast<std::size_t>(bone.vertices[i]);
      if (v >= count) continue;
      const float w = bone.weights[i];
      const auto vi = static_cast<std::int32_t>(v);
      places[v] = places[v] + maths::TransformCoord(ReadVector(rest, vi, layout.position), m) * w;
      if (layout.normal >= 0)
        normals[v] =
            normals[v] + maths::TransformNormal(ReadVector(rest, vi, layout.normal), m) * w;
      weight[v] += w;
    }
  }
  for (std::size_t v = 0; v < count; ++v) {
    const auto vi = static_cast<std::int32_t>(v);
    if (weight[v] <= 0) {
      places[v] = maths::TransformCoord(ReadVector(rest, vi, layout.position), own);
      if (layout.normal >= 0)
        normals[v] = maths::TransformNormal(ReadVector(rest, vi, layout.normal), own);
    } else {
      places[v] = places[v] * (1 / weight[v]);
    }
    WriteVector(mesh, vi, layout.position, places[v]);
    if (layout.normal >= 0) WriteVector(mesh, vi, layout.normal, maths::Normalize(normals[v]));
  }
  rest.vertices.swap(mesh.restVertices);
  mesh.verticesDirty = true;
}

}  // namespace

void SkinMeshes(Object3D& object) {
  for (Frame* frame : object.frameList)
    if (frame->mesh && !frame->mesh->bones.empty()) Skin(*frame->mesh, frame->combinedMatrix);
}

}  // namespace vanta::object3d
