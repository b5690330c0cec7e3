// The vertex-data editor's writes on the locked mesh: single vertex parts and indices, and
// geometry appended or removed. Parts are written where the mesh's layout has them; every write
// marks the vertices for the renderer.
#include <algorithm>

#include "engine/object3d/index_access.h"
#include "engine/object3d/meshedit/mesh_merge.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/vertex_layout.h"
#include "vanta/mesh.h"

namespace vanta {

using namespace object3d;

namespace {

// The locked mesh when `v` is one of its vertices.
Mesh* LockedVertex(int v) {
  Mesh* mesh = State().lock.mesh;
  return mesh && v >= 0 && v < mesh->vertexCount ? mesh : nullptr;
}

// Writes `values` at the part `part` of vertex v when the layout has it.
void WritePart(int v, int VertexLayout::*part, std::initializer_list<float> values) {
  Mesh* mesh = LockedVertex(v);
  if (!mesh) return;
  const int offset = DecodeLayout(*mesh).*part;
  if (offset < 0) return;
  int at = offset;
  for (float value : values) WriteFloat(*mesh, v, std::exchange(at, at + 4), value);
  mesh->verticesDirty = true;
}

// Re-packs the locked object's buffers after its mesh changed size.
void MeshResized() {
  if (Object3D* object = State().lock.object) object->buffersDirty = true;
}

}  // namespace

void SetVertexDataPosition(int v, float x, float y, float z) {
  WritePart(v, &VertexLayout::position, {x, y, z});
}
void SetVertexDataNormals(int v, float x, float y, float z) {
  WritePart(v, &VertexLayout::normal, {x, y, z});
}
void SetVertexDataSize(int v, float size) { WritePart(v, &VertexLayout::pointSize, {size}); }

void SetVertexDataDiffuse(int v, std::uint32_t argb) {
  Mesh* mesh = LockedVertex(v);
  if (!mesh) return;
  const int offset = DecodeLayout(*mesh).diffuse;
  if (offset < 0) return;
  WriteWord(*mesh, v, offset, argb);
  mesh->verticesDirty = true;
}

void SetVertexDataUV(int v, int set, float u, float tv) {
  Mesh* mesh = LockedVertex(v);
  if (!mesh || set < 0 || set >= MaxTexCoordSets) return;
  const VertexLayout layout = DecodeLayout(*mesh);
  const auto s = static_cast<std::size_t>(set);
  if (layout.texCoord[s] < 0 || layout.texCoordFloats[s] < 2) return;
  WriteFloat(*mesh, v, layout.texCoord[s], u);
  WriteFloat(*mesh, v, layout.texCoord[s] + 4, tv);
  mesh->verticesDirty = true;
}
void SetVertexDataUV(int v, float u, float tv) { SetVertexDataUV(v, 0, u, tv); }

void SetIndexData(int i, int value) {
  Mesh* mesh = State().lock.mesh;
  if (!mesh || i < 0 || i >= mesh->indexCount || value < 0 || value >= mesh->vertexCount) return;
  if (value > 0xFFFF && !HasWideIndices(*mesh)) {
    mesh->wideIndices.assign(mesh->indices.begin(), mesh->indices.end());
    mesh->indices.clear();
  }
  SetIndexAt(*mesh, static_cast<std::size_t>(i), static_cast<std::uint32_t>(value));
  mesh->verticesDirty = true;
}

void AddMeshToVertexData(int meshId) {
  Mesh* locked = State().lock.mesh;
  if (!locked) return;
  const Mesh* added = FindMesh(meshId);
  if (added && AppendMesh(*locked, *added)) MeshResized();
}

void DeleteMeshFromVertexData(int firstVertex, int endVertex, int firstIndex, int endIndex) {
  Mesh* mesh = State().lock.mesh;
  if (!mesh || firstVertex < 0 || firstVertex > endVertex || endVertex > mesh->vertexCount ||
      firstIndex < 0 || firstIndex > endIndex || endIndex > mesh->indexCount)
    return;
  const std::size_t stride = mesh->vertexStride;
  mesh->vertices.erase(mesh->vertices.begin() + std::ptrdiff_t(firstVertex * stride),
                       mesh->vertices.begin() + std::ptrdiff_t(endVertex * stride));
  const auto dropIndices = [&](auto& list) {
    list.erase(list.begin() + firstIndex, list.begin() + endIndex);
    for (auto& index : list)
      if (index >= static_cast<std::uint32_t>(endVertex)) index -= endVertex - firstVertex;
  };
  if (HasWideIndices(*mesh)) dropIndices(mesh->wideIndices);
  else dropIndices(mesh->indices);
  mesh->vertexCount = mesh->drawVertexCount = mesh->vertexCount - (endVertex - firstVertex);
  mesh->indexCount -= endIndex - firstIndex;
  mesh->drawPrimitiveCount = (mesh->indexCount > 0 ? mesh->indexCount : mesh->vertexCount) / 3;
  mesh->restVertices = mesh->vertices;
  mesh->repackRequested = true;
  MeshResized();
}

}  // namespace vanta
