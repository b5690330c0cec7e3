// Face normals and normal smoothing.
#include "engine/object3d/normals.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/object3d/library_mesh.h"
#include "engine/object3d/vertex_layout.h"
#include "platform/gfxutil/mesh_normals.h"

namespace vanta::object3d {

namespace {

constexpr std::size_t MaxNeighbours = 32;

}  // namespace

bool ComputeNormals(Mesh& mesh) {
  gfxutil::Mesh library;
  if (!ToLibraryMesh(mesh, library) || !gpu::Succeeded(gfxutil::ComputeNormals(library)))
    return false;
  mesh.vertices = std::move(library.vertices);
  mesh.verticesDirty = true;
  return true;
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
