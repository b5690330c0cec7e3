// Commands that set collision shapes, sizes and the automatic step.
#include "engine/collision/camera_source.h"
#include "engine/collision/state.h"
#include "vanta/core.h"
#include "engine/object3d/object_state.h"
#include "vanta/collision.h"

namespace vanta {

using namespace collision;
using object3d::FindObject;

namespace {

// An unknown id is ignored without error.
template <typename Edit>
void Change(int id, Edit change) {
  if (Object3D* object = FindObject(id)) change(*object);
}

// Spheres are marked axis-aligned, while boxes and polygons are not.
void SetShape(int id, std::int32_t shape, bool axisAligned) {
  Change(id, [&](Object3D& o) {
    o.collisionShape = shape;
    o.axisAligned = axisAligned;
  });
}

// A sphere of radius r and a box of +-r around the origin.
void SetSize(Object3D& o, float r) {
  // boxCentre is zeroed, so the centre offset becomes zero; r = 2 gives a box from (-2,-2,-2) to
  // (2,2,2).
  o.baseSize = r;
  o.boxMin = {-r, -r, -r};
  o.boxMax = {r, r, r};
  o.boxCentre = {};
}

}  // namespace

void SetObjectCollisionOn(int id) {
  Change(id, [](Object3D& o) { o.collisionOn = true; });
}

void SetObjectCollisionOff(int id) {
  Change(id, [](Object3D& o) {
    o.collisionOn = false;
    // Switching collision off also stops the automatic response on this object.
    o.autoResponse = 0;
  });
}

void SetObjectCollisionToSpheres(int id) { SetShape(id, 1, true); }
void SetObjectCollisionToBoxes(int id) { SetShape(id, 2, false); }
void SetObjectCollisionToPolygons(int id) { SetShape(id, 3, false); }

void MakeObjectCollisionBox(int id, float x1, float y1, float z1, float x2, float y2, float z2,
                            int rotating) {
  Change(id, [&](Object3D& o) {
    // userBox makes PairHit and AnyHit use the box test whatever the shape. Only rotating == 1
    // lets the box turn; any other value keeps it axis-aligned and allows sliding.
    o.userBox = true;
    o.boxMin = {x1, y1, z1};
    o.boxMax = {x2, y2, z2};
    o.axisAligned = o.boxSlide = rotating != 1;
  });
}

void DeleteObjectCollisionBox(int id) {
  Change(id, [](Object3D& o) { o.userBox = false; });
}

void SetObjectRadius(int id, float r) {
  Change(id, [r](Object3D& o) {
    // Only a positive radius rebuilds the box. Zero or a negative value is stored in baseSize and
    // radius, and the box is left as it was.
    if (r > 0) {
      SetSize(o, r);
    } else {
      o.baseSize = r;
      o.radius = r;
    }
  });
}

int AutomaticObjectCollision(int id, float radius, int response) {
  Object3D* o = FindObject(id);
  if (!o) return 0;
  // A radius of 0 or less keeps the current size.
  if (radius > 0) SetSize(*o, radius);
  // The previous position starts at the current one, so the first step sees no movement.
  o->previousPosition = o->position;
  // The response is stored plus one, so 0 stays the off value that SetObjectCollisionOff writes.
  o->autoResponse = response + 1;
  o->boxSlide = true;
  return o->autoResponse;
}

void AutomaticCameraCollision(int camera, float radius, int response, int ignoreMoving) {
  // The unsigned cast turns a negative number into a large one, so it fails with the same error.
  if (static_cast<std::uint32_t>(camera) > object3d::MaxId) {
    RaiseError(error::CameraNumberInvalid);
    return;
  }
  if (!CamerasConnected()) return;
  if (!Cameras().exists(camera)) {
    RaiseError(error::CameraMissing);
    return;
  }
  CollisionState& s = State();
  Object3D& proxy = s.cameraProxy;
  // The proxy is rebuilt from scratch on every call, dropping any earlier setting.
  proxy = Object3D{};
  SetSize(proxy, radius);
  // The box is 3.3 times taller than wide: r = 1 gives y from -3.3 to 3.3.
  proxy.boxMin.y *= 3.3f;
  proxy.boxMax.y *= 3.3f;
  proxy.collisionOn = true;
  proxy.collisionShape = 2;
  proxy.axisAligned = true;
  proxy.autoResponse = response + 1;
  proxy.visible = false;
  const Vector3 at = Cameras().position(camera);
  // The proxy and the last camera position both start at the camera, so no movement is seen at
  // first.
  proxy.position = proxy.previousPosition = s.lastCameraPosition = at;
  proxy.worldMatrix = maths::Translation(at.x, at.y, at.z);
  s.camera = camera;
  s.ignoreMoving = ignoreMoving;
}

void AutomaticCameraCollision(int camera, float radius, int response) {
  // Same as the four-argument form with ignoreMoving of 0.
  AutomaticCameraCollision(camera, radius, response, 0);
}

void CollisionOn() { State().enabled = true; }
void CollisionOff() { State().enabled = false; }

}  // namespace vanta
