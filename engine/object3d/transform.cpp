// Rotation, world matrix, glue and scale of objects.
#include "engine/object3d/transform.h"

#include <algorithm>

#include "engine/object3d/hierarchy.h"
#include "engine/object3d/object_state.h"

namespace vanta::object3d {

namespace {

// The glue target's limb frame, when the target and limb exist.
const Frame* GlueFrame(const Object3D& object) {
  const Object3D* target = ObjectAt(object.glueObject);
  if (!target || object.glueLimb < 0 ||
      static_cast<std::size_t>(object.glueLimb) >= target->frameList.size())
    return nullptr;
  return target->frameList[static_cast<std::size_t>(object.glueLimb)];
}

}  // namespace

void UpdateRotation(Object3D& object) {
  if (object.freeFlight) {
    object.rotationMatrix = object.freeFlightMatrix;
  } else {
    const Matrix x = maths::RotationX(maths::Radians(object.rotation.x));
    const Matrix y = maths::RotationY(maths::Radians(object.rotation.y));
    const Matrix z = maths::RotationZ(maths::Radians(object.rotation.z));
    object.rotationMatrix = object.rotationOrder == 1 ? maths::Multiply(maths::Multiply(z, y), x)
                                                      : maths::Multiply(maths::Multiply(x, y), z);
  }
  object.look = maths::TransformNormal({0, 0, 1}, object.rotationMatrix);
  object.up = maths::TransformNormal({0, 1, 0}, object.rotationMatrix);
  object.right = maths::TransformNormal({1, 0, 0}, object.rotationMatrix);
}

void UpdateWorld(Object3D& object) {
  if (object.worldLocked) return;
  object.scaleMatrix = maths::Scaling(object.scale.x, object.scale.y, object.scale.z);
  object.translationMatrix =
      maths::Translation(object.position.x, object.position.y, object.position.z);
  const Matrix turn = object.hasPivot ? maths::Multiply(object.pivotMatrix, object.rotationMatrix)
                                      : object.rotationMatrix;
  object.scaleRotationMatrix = maths::Multiply(object.scaleMatrix, turn);
  object.worldMatrix = maths::Multiply(object.scaleRotationMatrix, object.translationMatrix);
  if (object.glued) {
    if (const Frame* target = GlueFrame(object)) {
      Matrix follow = target->worldMatrix;
      if (object.gluePositionOnly) {
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) follow.m[r][c] = r == c ? 1.0f : 0.0f;
      }
      object.worldMatrix = maths::Multiply(object.worldMatrix, follow);
      object.scaleRotationMatrix = object.worldMatrix;
    }
  }
  UpdateFrameMatrices(object);
}

void ApplyScale(Object3D& object) {
  const float largest = std::max({object.scale.x, object.scale.y, object.scale.z});
  object.size = object.baseSize * largest;
  if (object.castsShadow)
    object.radius = object.baseRadius + 3000.0f;
  else if (object.radius > 0)
    object.radius = object.baseRadius * largest;
}

void ResetPlacement(Object3D& object) {
  object.position = {};
  object.rotation = {};
  object.scale = {1, 1, 1};
  ApplyScale(object);
  UpdateRotation(object);
  UpdateWorld(object);
}

Vector3 LimbWorldPosition(const Frame& frame) {
  return {frame.worldMatrix.m[3][0], frame.worldMatrix.m[3][1], frame.worldMatrix.m[3][2]};
}

}  // namespace vanta::object3d
