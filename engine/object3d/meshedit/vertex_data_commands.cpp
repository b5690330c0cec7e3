// The vertex-data lock and its read commands: one mesh at a time (a limb's mesh or a table mesh)
// whose counts, vertex parts and indices programs read. Without a lock, or for a vertex or index
// outside the mesh, every read gives 0.
#include "engine/object3d/index_access.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/vertex_layout.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

// The locked mesh when `v` is one of its vertices.
const Mesh* LockedVertex(int v) {
  const Mesh* mesh = State().lock.mesh;
  return mesh && v >= 0 && v < mesh->vertexCount ? mesh : nullptr;
}

// Float `component` (0 x, 1 y, 2 z ...) of the part at `Part` of vertex v; 0 when absent.
float ReadPart(int v, int VertexLayout::*part, int component) {
  const Mesh* mesh = LockedVertex(v);
  if (!mesh) return 0;
  const int offset = DecodeLayout(*mesh).*part;
  return offset < 0 ? 0 : ReadFloat(*mesh, v, offset + 4 * component);
}

// Coordinate `component` (0 u, 1 v) of set `set`; 0 when the set is absent or out of 0 ... 7.
float ReadCoordinate(int v, int set, int component) {
  const Mesh* mesh = LockedVertex(v);
  if (!mesh || set < 0 || set >= MaxTexCoordSets) return 0;
  const VertexLayout layout = DecodeLayout(*mesh);
  const auto s = static_cast<std::size_t>(set);
  if (layout.texCoord[s] < 0 || layout.texCoordFloats[s] <= component) return 0;
  return ReadFloat(*mesh, v, layout.texCoord[s] + 4 * component);
}

}  // namespace

void LockVertexDataForLimb(int id, int limb, int mode) {
  Object3D* object = FindObject(id);
  if (!object) return;
  Frame* frame = FindLimb(*object, limb);
  if (!frame || !frame->mesh) return;  // a limb without a mesh leaves the lock as it was
  State().lock = {frame->mesh.get(), object, mode};
}
void LockVertexDataForLimb(int id, int limb) { LockVertexDataForLimb(id, limb, 1); }

void LockVertexDataForMesh(int meshId) {
  if (Mesh* mesh = FindMesh(meshId)) State().lock = {mesh, nullptr, 0};
}

void UnlockVertexData() {
  VertexDataLock& lock = State().lock;
  if (lock.object && lock.mesh) {
    switch (lock.mode) {
      case 2:  // the vertices as they are become the ones restores return to
        lock.mesh->restVertices = lock.mesh->vertices;
        lock.mesh->verticesDirty = true;
        break;
      case 1:
        lock.mesh->verticesDirty = true;
        break;
      case 0:
        lock.object->buffersDirty = true;
        break;
      default:
        break;
    }
  }
  lock = {};
}

int VertexDataVertexCount() { return State().lock.mesh ? State().lock.mesh->vertexCount : 0; }
int VertexDataIndexCount() { return State().lock.mesh ? State().lock.mesh->indexCount : 0; }

float VertexDataPositionX(int v) { return ReadPart(v, &VertexLayout::position, 0); }
float VertexDataPositionY(int v) { return ReadPart(v, &VertexLayout::position, 1); }
float VertexDataPositionZ(int v) { return ReadPart(v, &VertexLayout::position, 2); }
float VertexDataNormalX(int v) { return ReadPart(v, &VertexLayout::normal, 0); }
float VertexDataNormalY(int v) { return ReadPart(v, &VertexLayout::normal, 1); }
float VertexDataNormalZ(int v) { return ReadPart(v, &VertexLayout::normal, 2); }

std::uint32_t VertexDataDiffuse(int v) {
  const Mesh* mesh = LockedVertex(v);
  if (!mesh) return 0;
  const int offset = DecodeLayout(*mesh).diffuse;
  return offset < 0 ? 0 : ReadWord(*mesh, v, offset);
}

float VertexDataU(int v, int set) { return ReadCoordinate(v, set, 0); }
float VertexDataV(int v, int set) { return ReadCoordinate(v, set, 1); }
float VertexDataU(int v) { return ReadCoordinate(v, 0, 0); }
float VertexDataV(int v) { return ReadCoordinate(v, 0, 1); }

int IndexData(int i) {
  const Mesh* mesh = State().lock.mesh;
  if (!mesh || i < 0 || i >= mesh->indexCount) return 0;
  return static_cast<int>(IndexAt(*mesh, static_cast<std::size_t>(i)));
}

}  // namespace vanta
