// Merging meshes through the mesh helpers' form.
#include "engine/object3d/meshedit/mesh_merge.h"

#include <new>

#include "engine/object3d/library_mesh.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/triangles.h"
#include "platform/gfxutil/mesh_clone.h"

namespace vanta::object3d {

namespace {

// `source` in `layout`, its vertices placed by `matrix`; appended to `into`.
bool AppendConverted(gfxutil::Mesh& into, const Mesh& source, const Matrix* matrix) {
  gfxutil::Mesh library, converted;
  if (!ToLibraryMesh(source, library) ||
      !gpu::Succeeded(gfxutil::CloneMesh(library, into.layout, converted)))
    return false;
  if (matrix) {
    std::unique_ptr<Mesh> placed = FromLibraryMesh(converted);
    if (!placed) return false;
    TransformMesh(*placed, *matrix);
    converted.vertices = std::move(placed->vertices);
  }
  const std::uint32_t base = into.vertexCount;
  into.vertices.insert(into.vertices.end(), converted.vertices.begin(), converted.vertices.end());
  for (std::uint32_t index : converted.indices) into.indices.push_back(base + index);
  into.vertexCount += converted.vertexCount;
  return true;
}

bool EmptyLike(const Mesh& mesh, gfxutil::Mesh& out) {
  Mesh none = mesh;
  none.vertices.clear(), none.indices.clear(), none.wideIndices.clear();
  none.vertexCount = none.indexCount = 0;
  return ToLibraryMesh(none, out);
}

}  // namespace

std::unique_ptr<Mesh> MergeObjectMeshes(const Object3D& object) {
  if (object.meshList.empty()) return nullptr;
  const Mesh& first = *object.meshList.front();
  try {
    gfxutil::Mesh all;
    if (first.vertexFormat == 0) {
      if (!gpu::Succeeded(gfxutil::LayoutFromFvf(274, all.layout))) return nullptr;
      all.stride = all.layout.size;
    } else if (!EmptyLike(first, all)) {
      return nullptr;
    }
    for (const Frame* frame : object.frameList) {
      if (!frame->mesh) continue;
      const Matrix place = maths::Multiply(frame->combinedMatrix, object.scaleRotationMatrix);
      if (!AppendConverted(all, *frame->mesh, &place)) return nullptr;
    }
    return FromLibraryMesh(all);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool AppendMesh(Mesh& mesh, const Mesh& added) {
  try {
    gfxutil::Mesh both;
    if (!ToLibraryMesh(mesh, both) || !AppendConverted(both, added, nullptr)) return false;
    std::unique_ptr<Mesh> made = FromLibraryMesh(both);
    if (!made) return false;
    mesh.vertices = std::move(made->vertices);
    mesh.indices = std::move(made->indices);
    mesh.wideIndices = std::move(made->wideIndices);
    mesh.vertexCount = made->vertexCount;
    mesh.indexCount = made->indexCount;
    mesh.primitiveType = made->primitiveType;
    mesh.drawVertexCount = made->drawVertexCount;
    mesh.drawPrimitiveCount = made->drawPrimitiveCount;
    mesh.restVertices = mesh.vertices;
    mesh.repackRequested = true;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool MakeUnindexed(Mesh& mesh) {
  try {
    std::vector<std::uint8_t> vertices;
    const std::size_t stride = mesh.vertexStride;
    if (stride == 0) return false;
    ForEachTriangle(mesh, [&](std::int32_t a, std::int32_t b, std::int32_t c) {
      for (std::int32_t v : {a, b, c}) {
        const auto* at = mesh.vertices.data() + std::size_t(v) * stride;
        vertices.insert(vertices.end(), at, at + stride);
      }
    });
    if (vertices.size() / stride > 0x7FFFFFFF) return false;
    mesh.vertices = std::move(vertices);
    mesh.vertexCount = mesh.drawVertexCount = static_cast<std::int32_t>(mesh.vertices.size() / stride);
    mesh.indices.clear();
    mesh.wideIndices.clear();
    mesh.indexCount = 0;
    mesh.primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleList);
    mesh.drawPrimitiveCount = mesh.vertexCount / 3;
    mesh.restVertices = mesh.vertices;
    mesh.repackRequested = true;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace vanta::object3d
