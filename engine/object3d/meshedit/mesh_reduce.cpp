// Reducing table meshes: the source cleaned and welded (exact matches only), given normals when
// it has none, then simplified by vertex count into the target slot. Collapses keep the
// surface's topology, so a closed mesh stays closed.
#include <algorithm>

#include "engine/object3d/library_mesh.h"
#include "engine/object3d/object_state.h"
#include "platform/gfxutil/mesh_clean.h"
#include "platform/gfxutil/mesh_clone.h"
#include "platform/gfxutil/mesh_normals.h"
#include "platform/gfxutil/mesh_simplify.h"
#include "platform/gfxutil/mesh_weld.h"
#include "vanta/mesh.h"

namespace vanta {

using namespace object3d;

namespace {

// The mesh with normals made from its faces; false when its format cannot take them.
bool WithNormals(gfxutil::Mesh& mesh) {
  gfxutil::VertexLayout layout;
  gfxutil::Mesh out;
  if (mesh.layout.fvf == 0 ||
      !gpu::Succeeded(gfxutil::LayoutFromFvf(mesh.layout.fvf | gpu::fvf::Normal, layout)) ||
      !gpu::Succeeded(gfxutil::CloneMesh(mesh, layout, out)) ||
      !gpu::Succeeded(gfxutil::ComputeNormals(out)))
    return false;
  mesh = std::move(out);
  return true;
}

}  // namespace

void ReduceMesh(int sourceId, int vertexCount, int targetId) {
  if (!ValidId(targetId)) {
    RaiseError(error::MeshNumberInvalid);
    return;
  }
  const Mesh* source = FindMesh(sourceId);
  gfxutil::Mesh library;
  if (!source || !ToLibraryMesh(*source, library) ||
      !gpu::Succeeded(gfxutil::CleanMesh(library)) ||
      !gpu::Succeeded(gfxutil::WeldVertices(library, {})) ||
      !gpu::Succeeded(gfxutil::ValidateMesh(library)) ||
      (!library.layout.normal.Present() && !WithNormals(library)))
    return;
  gfxutil::SimplifyRequest request;
  request.target = static_cast<std::uint32_t>(std::max(vertexCount, 0));
  gfxutil::Mesh reduced;
  if (!gpu::Succeeded(gfxutil::Simplify(library, request, reduced))) return;
  std::unique_ptr<Mesh> mesh = FromLibraryMesh(reduced);
  if (!mesh || !StoreMesh(targetId, std::move(mesh))) RaiseError(error::MeshStorageFailed);
}

}  // namespace vanta
