// The CSG commands: which meshes meet in which placement, and what becomes of the first mesh.
#include <algorithm>
#include <utility>

#include "engine/csg/boolean.h"
#include "engine/csg/mesh_bridge.h"
#include "engine/csg/surface.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/transform.h"
#include "vanta/core.h"
#include "vanta/csg.h"

namespace vanta {

using namespace object3d;

namespace {

// A mesh with the matrix that places it in the world.
struct Placed {
  Mesh* mesh;
  Matrix world;
};

// The meshes of an object (only the visible ones when asked) with their frames' world matrices,
// brought up to date.
std::vector<Placed> PlacedMeshes(Object3D& object, bool visibleOnly) {
  UpdateWorld(object);
  std::vector<Placed> placed;
  for (Frame* frame : object.frameList)
    if (frame->mesh && (!visibleOnly || frame->mesh->visible))
      placed.push_back({frame->mesh.get(), frame->worldMatrix});
  return placed;
}

// a becomes a op b. A pair that is not two triangle meshes, or that a subtraction or clip
// cannot touch (the boxes are apart), stays as it was.
void CombinePair(const Placed& a, const Placed& b, csg::Operation operation) {
  if (!csg::IsTriangleMesh(*a.mesh) || !csg::IsTriangleMesh(*b.mesh)) return;
  std::vector<csg::Polygon> pa = csg::PolygonsOf(*a.mesh, a.world);
  std::vector<csg::Polygon> pb = csg::PolygonsOf(*b.mesh, b.world);
  const csg::Box boxA = csg::BoundsOf(pa), boxB = csg::BoundsOf(pb);
  csg::Box both = boxA;
  both.Add(boxB.low);
  both.Add(boxB.high);
  const double tolerance = csg::ToleranceFor(both);
  if (operation != csg::Operation::Union && !boxA.Overlaps(boxB, tolerance)) return;
  Matrix toLocal;
  if (!maths::Inverse(toLocal, a.world)) return;
  const std::vector<csg::Vertex> triangles =
      csg::CloseSurface(csg::Combine(std::move(pa), std::move(pb), operation, tolerance), tolerance);
  if (!csg::WriteTriangles(*a.mesh, triangles, toLocal)) RaiseError(error::MeshStorageFailed);
}

int CombineObjects(int idA, int idB, csg::Operation operation) {
  Object3D* a = FindObject(idA);
  Object3D* b = a ? FindObject(idB) : nullptr;
  if (!a || !b) return 0;
  const std::vector<Placed> meshesA = PlacedMeshes(*a, false);
  const std::vector<Placed> meshesB = PlacedMeshes(*b, true);
  for (const Placed& ma : meshesA)
    for (const Placed& mb : meshesB) CombinePair(ma, mb, operation);
  a->buffersDirty = true;
  return 1;
}

void CombineWithOpenMesh(int meshId, csg::Operation operation) {
  Mesh* b = FindMesh(meshId);
  VertexDataLock& lock = State().lock;
  if (!b || !lock.mesh) return;
  CombinePair({lock.mesh, maths::Identity()}, {b, maths::Identity()}, operation);
  if (lock.object) lock.object->buffersDirty = true;
}

// The world box of an object's meshes.
csg::Box WorldBox(Object3D& object) {
  csg::Box box;
  for (const Placed& p : PlacedMeshes(object, false))
    for (const csg::Polygon& polygon : csg::PolygonsOf(*p.mesh, p.world))
      for (const csg::Vertex& v : polygon.vertices) box.Add(v.position);
  return box;
}

}  // namespace

int CsgUnionObject(int a, int b) { return CombineObjects(a, b, csg::Operation::Union); }
int CsgSubtractObject(int a, int b) { return CombineObjects(a, b, csg::Operation::Subtract); }
int CsgClipObject(int a, int b) { return CombineObjects(a, b, csg::Operation::Clip); }

int CsgCarveObject(int idA, int idB) {
  Object3D* a = FindObject(idA);
  Object3D* b = a ? FindObject(idB) : nullptr;
  if (!a || !b) return 0;
  const csg::Box carve = WorldBox(*b);
  if (carve.Empty()) return 1;
  auto inside = [&](csg::Point p) {
    return p.x >= carve.low.x && p.x <= carve.high.x && p.y >= carve.low.y &&
           p.y <= carve.high.y && p.z >= carve.low.z && p.z <= carve.high.z;
  };
  for (const Placed& p : PlacedMeshes(*a, false)) {
    if (!csg::IsTriangleMesh(*p.mesh)) continue;
    Matrix toLocal;
    if (!maths::Inverse(toLocal, p.world)) continue;
    std::vector<csg::Vertex> kept;
    for (const csg::Polygon& triangle : csg::PolygonsOf(*p.mesh, p.world)) {
      if (std::all_of(triangle.vertices.begin(), triangle.vertices.end(),
                      [&](const csg::Vertex& v) { return inside(v.position); }))
        continue;
      kept.insert(kept.end(), triangle.vertices.begin(), triangle.vertices.end());
    }
    if (!csg::WriteTriangles(*p.mesh, kept, toLocal)) RaiseError(error::MeshStorageFailed);
  }
  a->buffersDirty = true;
  return 1;
}

void CsgUnionMesh(int mesh) { CombineWithOpenMesh(mesh, csg::Operation::Union); }
void CsgSubtractMesh(int mesh) { CombineWithOpenMesh(mesh, csg::Operation::Subtract); }
void CsgClipMesh(int mesh) { CombineWithOpenMesh(mesh, csg::Operation::Clip); }

}  // namespace vanta
