// Limb boxes from the meshes' bounds and the limbs' world matrices.
#include "engine/collision/limb_test.h"

#include "engine/collision/box_test.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/transform.h"

namespace vanta::collision {

namespace {

using object3d::Frame;

// The centre is the midpoint of the mesh's bounds carried through the full world matrix, but the
// half sizes stay in mesh units and the axes are normalized, so scale drops out. For example,
// bounds (-1,0,-1) to (1,2,1) give a local centre of (0,1,0) and half sizes of (1,1,1).
OrientedBox LimbBox(const Frame& frame, const Matrix& world) {
  const object3d::Mesh& mesh = *frame.mesh;
  OrientedBox box;
  box.centre = maths::TransformCoord((mesh.boxMin + mesh.boxMax) * 0.5f, world);
  box.half = (mesh.boxMax - mesh.boxMin) * 0.5f;
  const Vector3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    box.axis[i] = maths::Normalize(maths::TransformNormal(units[i], world));
  return box;
}

// A mesh with bones is already posed by its bones, so it takes only the object's world matrix. Any
// other limb takes its combined frame matrix followed by the object's world matrix.
Matrix LimbWorld(const Object3D& object, const Frame& frame) {
  return frame.mesh->bones.empty() ? maths::Multiply(frame.combinedMatrix, object.worldMatrix)
                                   : object.worldMatrix;
}

// A limb edit leaves the bounds of the meshes it brought in to be made.
void RefreshMeshBounds(const Object3D& object) {
  const Object3D& geometry = object.Geometry();
  if (geometry.hierarchyChanged)
    for (object3d::Mesh* mesh : geometry.meshList) object3d::ComputeMeshBounds(*mesh);
}

}  // namespace

std::int32_t LimbContact(Object3D& a, std::int32_t limbA, Object3D& b, std::int32_t limbB) {
  // World matrices and mesh bounds are brought up to date before any box is built; stale matrices
  // would place the boxes where the limbs were.
  object3d::UpdateWorld(a);
  object3d::UpdateWorld(b);
  RefreshMeshBounds(a);
  RefreshMeshBounds(b);
  const Object3D& ga = a.Geometry();
  const Object3D& gb = b.Geometry();
  // Frames are walked in list order. With limbB of -1, the result is the first limb of b, in b's
  // order, that touches the first touching limb of a.
  for (const Frame* fa : ga.frameList) {
    if (!fa->mesh || (limbA != -1 && fa->index != limbA)) continue;
    const OrientedBox boxA = LimbBox(*fa, LimbWorld(a, *fa));
    for (const Frame* fb : gb.frameList) {
      if (!fb->mesh) continue;
      if (!Overlap(boxA, LimbBox(*fb, LimbWorld(b, *fb)))) continue;
      if (limbB == -1) return fb->index;
      if (limbB == fb->index) return 1;
    }
  }
  return -1;
}

}  // namespace vanta::collision
