// Meshes to and from the mesh helpers' form.
#include "engine/object3d/library_mesh.h"

#include <new>

#include "engine/object3d/triangles.h"
#include "platform/gfxutil/mesh_layout.h"

namespace vanta::object3d {

namespace {

std::vector<std::uint32_t> TriangleListIndices(const Mesh& mesh) {
  std::vector<std::uint32_t> list;
  ForEachTriangle(mesh, [&](std::int32_t a, std::int32_t b, std::int32_t c) {
    list.insert(list.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                             static_cast<std::uint32_t>(c)});
  });
  return list;
}

}  // namespace

bool ToLibraryMesh(const Mesh& mesh, gfxutil::Mesh& out) {
  gfxutil::VertexLayout layout;
  const gpu::Result decoded =
      mesh.vertexFormat ? gfxutil::LayoutFromFvf(mesh.vertexFormat, layout)
                        : gfxutil::LayoutFromDeclaration(mesh.vertexDeclaration, layout);
  if (!gpu::Succeeded(decoded) || mesh.vertexStride < layout.size || mesh.vertexCount < 0 ||
      mesh.vertices.size() != std::size_t(mesh.vertexCount) * mesh.vertexStride)
    return false;
  try {
    gfxutil::Mesh made;
    made.layout = std::move(layout);
    made.stride = mesh.vertexStride;
    made.vertexCount = static_cast<std::uint32_t>(mesh.vertexCount);
    made.vertices = mesh.vertices;
    made.indices = TriangleListIndices(mesh);
    out = std::move(made);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::unique_ptr<Mesh> FromLibraryMesh(const gfxutil::Mesh& source) {
  if (!gpu::Succeeded(gfxutil::CheckMesh(source)) || source.vertexCount > 0x7FFFFFFFu ||
      source.indices.size() > 0x7FFFFFFFu)
    return nullptr;
  try {
    auto mesh = std::make_unique<Mesh>();
    mesh->vertexFormat = source.layout.fvf;
    if (mesh->vertexFormat == 0) mesh->vertexDeclaration = gfxutil::DeclarationOf(source.layout);
    mesh->vertexStride = source.stride;
    mesh->vertices = source.vertices;
    mesh->vertexCount = static_cast<std::int32_t>(source.vertexCount);
    mesh->indexCount = static_cast<std::int32_t>(source.indices.size());
    if (source.vertexCount <= 0xFFFFu)
      mesh->indices.assign(source.indices.begin(), source.indices.end());
    else
      mesh->wideIndices = source.indices;
    mesh->drawVertexCount = mesh->vertexCount;
    mesh->drawPrimitiveCount = mesh->indexCount / 3;
    return mesh;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::object3d
