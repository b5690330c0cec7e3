// Face normals and normal smoothing.
#include "engine/object3d/normals.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/object3d/vertex_layout.h"

namespace vanta::object3d {

namespace {

constexpr std::size_t MaxNeighbours = 32;

// Calls visit(a, b, c) for every triangle of the mesh in drawing order, with strip triangles
// turned back to one winding; triangles naming a vertex past the mesh are skipped.
template <typename Visit>
void ForEachTriangle(const Mesh& mesh, Visit visit) {
  const bool indexed = mesh.indexCount > 0;
  const std::int32_t count = indexed ? mesh.indexCount : mesh.vertexCount;
  const auto at = [&](std::int32_t i) {
    return indexed ? static_cast<std::int32_t>(mesh.indices[static_cast<std::size_t>(i)]) : i;
  };
  const auto emit = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
    if (a < mesh.vertexCount && b < mesh.vertexCount && c < mesh.vertexCount) visit(a, b, c);
  };
  const auto type = static_cast<gpu::PrimitiveType>(mesh.primitiveType);
  if (type == gpu::PrimitiveType::TriangleList) {
    for (std::int32_t i = 0; i + 2 < count; i += 3) emit(at(i), at(i + 1), at(i + 2));
  } else if (type == gpu::PrimitiveType::TriangleStrip) {
    for (std::int32_t i = 0; i + 2 < count; ++i)
      i % 2 == 0 ? emit(at(i), at(i + 1), at(i + 2)) : emit(at(i + 1), at(i), at(i + 2));
  } else if (type == gpu::PrimitiveType::TriangleFan) {
    for (std::int32_t i = 1; i + 1 < count; ++i) emit(at(0), at(i), at(i + 1));
  }
}

}  // namespace

void StandInComputeNormals(Mesh& mesh) {
  const VertexLayout layout = DecodeLayout(mesh);
  if (layout.position < 0 || layout.normal < 0) return;
  std::vector<Vector3> sums(static_cast<std::size_t>(mesh.vertexCount));
  ForEachTriangle(mesh, [&](std::int32_t a, std::int32_t b, std::int32_t c) {
    const Vector3 pa = ReadVector(mesh, a, layout.position);
    // Left-handed, clockwise front faces: (b - a) × (c - a) points out of the front.
    const Vector3 n = maths::Cross(ReadVector(mesh, b, layout.position) - pa,
                                   ReadVector(mesh, c, layout.position) - pa);
    for (std::int32_t v : {a, b, c})
      sums[static_cast<std::size_t>(v)] = sums[static_cast<std::size_t>(v)] + n;
  });
  for (std::int32_t v = 0; v < mesh.vertexCount; ++v)
    WriteVector(mesh, v, layout.normal, maths::Normalize(sums[static_cast<std::size_t>(v)]));
  mesh.verticesDirty = true;
}

void SmoothNormals(Mesh& mesh, float threshold) {
  const VertexLayout layout = DecodeLayout(mesh);
  if (layout.position < 0 || layout.normal < 0) return;
  std::vector<Vector3> normals;
  std::map<std::tuple<float, float, float>, std::vector<std::int32_t>> places;
  for (std::int32_t v = 0; v < mesh.vertexCount; ++v) {
    normals.push_back(ReadVector(mesh, v, layout.normal));
    const Vector3 p = ReadVector(mesh, v, layout.position);
    places[{p.x, p.y, p.z}].push_back(v);
  }
  for (const auto& [place, group] : places) {
    for (std::int32_t v : group) {
      const Vector3 own = normals[static_cast<std::size_t>(v)];
      Vector3 sum = own;
      std::size_t neighbours = 0;
      for (std::int32_t other : group) {
        if (other == v) continue;
        if (++neighbours > MaxNeighbours) break;
        const Vector3 d = normals[static_cast<std::size_t>(other)] - own;
        if ((std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z)) / 3 <= threshold)
          sum = sum + normals[static_cast<std::size_t>(other)];
      }
      WriteVector(mesh, v, layout.normal, maths::Normalize(sum));
    }
  }
  mesh.verticesDirty = true;
}

}  // namespace vanta::object3d
