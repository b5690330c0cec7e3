// The shape commands: an object of one mesh in a built-in shape, then set up. Flat shapes and
// the box family collide as boxes (not axis-aligned); the planes and the triangle show both
// faces.
#include "engine/camera/services.h"
#include "engine/object3d/build.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/shapes/builders.h"
#include "engine/object3d/transform.h"
#include "vanta/object.h"

namespace vanta {

namespace {

using namespace object3d;

struct ShapeTraits {
  bool boxCollision = false;
  bool bothFaces = false;
};
constexpr ShapeTraits Solid{true, false}, Flat{true, true}, Round{false, false};

// The set-up size places the camera in front of the new shape.
void Finish(Object3D* object, ShapeTraits traits, float size) {
  if (!object) return;
  camera::PlaceForNewObject(size);
  if (traits.boxCollision) {
    object->collisionShape = 2;
    object->axisAligned = false;
  }
  if (traits.bothFaces)
    for (Mesh* mesh : object->meshList) mesh->culling = false;
}

}  // namespace

void MakeObjectSphere(int id, float diameter, int rings, int segments) {
  if (!CheckFreeId(id)) return;
  Finish(AddOneMeshObject(id, "sphere", MakeSphereMesh({}, diameter / 2, rings, segments),
                          error::SphereStorageFailed),
         Round, diameter / 2);
}
void MakeObjectSphere(int id, float diameter) { MakeObjectSphere(id, diameter, 12, 12); }

void MakeObjectBox(int id, float width, float height, float depth) {
  if (!CheckFreeId(id)) return;
  const Vector3 half{width / 2, height / 2, depth / 2};
  Finish(AddOneMeshObject(id, "box", MakeBoxMesh(-half, half), error::MeshStorageFailed), Solid,
         (half.x + half.y) / 2);
}

void MakeObjectPlane(int id, float width, float height) {
  if (!CheckFreeId(id)) return;
  Object3D* object = AddOneMeshObject(id, "plane", MakePlaneMesh(width / 2, height / 2, false),
                                      error::MeshStorageFailed);
  Finish(object, Flat, (width / 2 + height / 2) / 2);
  if (!object) return;
  // Turned after the set-up, which puts the rotation back to 0.
  object->rotation.y = 180;
  UpdateRotation(*object);
  UpdateWorld(*object);
}

void MakeObjectPlaneUnrotated(int id, float width, float height) {
  if (!CheckFreeId(id)) return;
  Finish(AddOneMeshObject(id, "plane", MakePlaneMesh(width / 2, height / 2, true),
                          error::MeshStorageFailed),
         Flat, (width / 2 + height / 2) / 2);
}

void MakeObjectTriangle(int id, float x1, float y1, float z1, float x2, float y2, float z2,
                        float x3, float y3, float z3) {
  if (!CheckFreeId(id)) return;
  Finish(
      AddOneMeshObject(id, "triangle", MakeTriangleMesh({x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}),
                       error::MeshStorageFailed),
      Flat, x2 - x1);
}

void MakeObjectPyramid(int id, float size) {
  if (!CheckFreeId(id)) return;
  Finish(AddOneMeshObject(id, "pyramid", MakePyramidMesh(size / 2), error::MeshStorageFailed),
         Solid, size / 2);
}

void MakeObjectCylinder(int id, float size) {
  if (!CheckFreeId(id)) return;
  Finish(AddOneMeshObject(id, "cylinder", MakeCylinderMesh(size), error::MeshStorageFailed), Solid,
         size);
}

void MakeObjectCone(int id, float size) {
  if (!CheckFreeId(id)) return;
  Finish(AddOneMeshObject(id, "cone", MakeConeMesh(size), error::MeshStorageFailed), Round, size);
}

}  // namespace vanta
