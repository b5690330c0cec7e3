// The collision module's state: the switch, the hit vector of the last pair test, the automatic
// step's camera proxy, and the results of the last ray test and pick.
#pragma once

#include <cstdint>

#include "engine/object3d/records.h"

namespace vanta::collision {

using maths::Matrix;
using maths::Vector3;
using object3d::Object3D;

// The last ray test that hit: where, and which triangle of which limb.
struct IntersectResult {
  std::int32_t limb = 0, boneLimb = -1;
  std::int32_t vertexIndex[3] = {};
  Vector3 vertex[3];  // positions in the mesh's space
  Vector3 point;      // in the world
};

struct PickResult {
  std::int32_t object = 0;
  float distance = 0;
  Vector3 vector;
};

struct CollisionState {
  bool enabled = true;
  Vector3 hitVector;
  bool slideValid = false;  // the last pair test gave a push-out the slide response may use
  bool recorded = false;    // a record step ran since the last resolve step

  // The camera in the automatic step: an object record outside the object table.
  Object3D cameraProxy;
  std::int32_t camera = 0;
  std::int32_t ignoreMoving = 0;
  Vector3 lastCameraPosition;

  IntersectResult intersect;
  PickResult pick;
};

CollisionState& State();

// Runtime error numbers of the module (object checks use the object module's).
namespace error {
inline constexpr int CameraNumberInvalid = 7201, CameraMissing = 7203;
}

}  // namespace vanta::collision
