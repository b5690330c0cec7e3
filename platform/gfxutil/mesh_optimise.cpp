// CheckMesh comes first: meshoptimizer asserts on indices out of range instead of failing.
#include "platform/gfxutil/mesh_optimise.h"

#include <meshoptimizer.h>

namespace vanta::gfxutil {

gpu::Result OptimiseVertexCache(Mesh& mesh) {
  if (!Succeeded(CheckMesh(mesh))) return gpu::Result::InvalidCall;
  std::vector<FaceGroup> groups = GroupFaces(mesh);
  for (FaceGroup& group : groups) {
    std::vector<std::uint32_t> ordered(group.indices.size());
    meshopt_optimizeVertexCache(ordered.data(), group.indices.data(), group.indices.size(),
                                mesh.vertexCount);
    group.indices = std::move(ordered);
  }
  SetFaces(mesh, groups);
  return gpu::Result::Ok;
}

gpu::Result OptimiseVertexFetch(Mesh& mesh, std::vector<std::uint32_t>* remap) {
  if (!Succeeded(CheckMesh(mesh))) return gpu::Result::InvalidCall;
  std::vector<std::uint32_t> newIndex(mesh.vertexCount);
  const std::size_t used = meshopt_optimizeVertexFetchRemap(newIndex.data(), mesh.indices.data(),
                                                            mesh.indices.size(), mesh.vertexCount);
  RemapVertices(mesh, newIndex, static_cast<std::uint32_t>(used));
  if (remap) *remap = std::move(newIndex);
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
