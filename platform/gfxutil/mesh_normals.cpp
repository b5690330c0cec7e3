#include "platform/gfxutil/mesh_normals.h"

namespace vanta::gfxutil {

gpu::Result ComputeNormals(Mesh& mesh) {
  if (!Succeeded(CheckMesh(mesh)) || !mesh.layout.position.Present() ||
      !mesh.layout.normal.Present())
    return gpu::Result::InvalidCall;
  const std::vector<Float3> positions = Positions(mesh);
  std::vector<Float3> sums(mesh.vertexCount);
  for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) {
    const std::uint32_t* corner = &mesh.indices[3 * f];
    const Float3 p[3] = {positions[corner[0]], positions[corner[1]], positions[corner[2]]};
    const Float3 normal = Normalised(Cross(p[1] - p[0], p[2] - p[0]));
    if (normal == Float3{}) continue;
    for (int k = 0; k < 3; ++k) {
      const float angle = AngleBetween(p[(k + 1) % 3] - p[k], p[(k + 2) % 3] - p[k]);
      sums[corner[k]] += normal * angle;
    }
  }
  for (std::uint32_t v = 0; v < mesh.vertexCount; ++v)
    WriteFloat3(mesh, mesh.layout.normal, v, Normalised(sums[v]));
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
