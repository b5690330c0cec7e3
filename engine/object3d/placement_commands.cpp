// Placing objects: position, rotation (all axes, one axis, the order of the axes), scale in
// percent, folding the rotation into a pivot, and glueing to another object's limb.
#include "engine/object3d/object_state.h"
#include "engine/object3d/transform.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

void Moved(Object3D& object) {
  object.moved = true;
  UpdateWorld(object);
}

void Turned(Object3D& object) {
  UpdateRotation(object);
  Moved(object);
}

// Runs `change` on the object (instances too), then rebuilds what `after` rebuilds.
template <typename Change>
void Place(int id, Change change, void (*after)(Object3D&)) {
  if (Object3D* object = FindObject(id, Instances::Accepted)) {
    change(*object);
    after(*object);
  }
}

}  // namespace

void PositionObject(int id, float x, float y, float z) {
  Place(
      id,
      [&](Object3D& o) {
        o.position = {x, y, z};
      },
      Moved);
}

void RotateObject(int id, float x, float y, float z) {
  Place(
      id,
      [&](Object3D& o) {
        o.rotation = {x, y, z};
      },
      Turned);
}
void XRotateObject(int id, float angle) {
  Place(
      id, [&](Object3D& o) { o.rotation.x = angle; }, Turned);
}
void YRotateObject(int id, float angle) {
  Place(
      id, [&](Object3D& o) { o.rotation.y = angle; }, Turned);
}
void ZRotateObject(int id, float angle) {
  Place(
      id, [&](Object3D& o) { o.rotation.z = angle; }, Turned);
}
void SetObjectRotationXYZ(int id) {
  Place(
      id, [](Object3D& o) { o.rotationOrder = 0; }, Turned);
}
void SetObjectRotationZYX(int id) {
  Place(
      id, [](Object3D& o) { o.rotationOrder = 1; }, Turned);
}

void ScaleObject(int id, float x, float y, float z) {
  Place(
      id,
      [&](Object3D& o) {
        o.scale = {x / 100, y / 100, z / 100};
        ApplyScale(o);
      },
      Moved);
}

void FixObjectPivot(int id) {
  Place(
      id,
      [](Object3D& o) {
        o.pivotMatrix =
            o.hasPivot ? maths::Multiply(o.pivotMatrix, o.rotationMatrix) : o.rotationMatrix;
        o.hasPivot = true;
        o.rotation = {};
        o.freeFlightMatrix = maths::Identity();
      },
      Turned);
}

void GlueObjectToLimb(int id, int target, int limb, int mode) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  Object3D* glueTarget = FindObject(target);
  if (!glueTarget || !FindLimb(*glueTarget, limb)) return;
  object->glued = true;
  object->glueObject = target;
  object->glueLimb = limb;
  // Mode 1 follows the limb's position only; mode 2 also puts the object on the limb.
  object->gluePositionOnly = mode == 1;
  if (mode == 2) object->position = {};
  Moved(*object);
}

void UnglueObject(int id) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object || !object->glued) return;
  const Object3D* target = ObjectAt(object->glueObject);
  if (target && static_cast<std::size_t>(object->glueLimb) < target->frameList.size())
    object->position =
        LimbWorldPosition(*target->frameList[static_cast<std::size_t>(object->glueLimb)]);
  object->glued = false;
  object->glueObject = object->glueLimb = 0;
  object->gluePositionOnly = false;
  Moved(*object);
}

}  // namespace vanta
