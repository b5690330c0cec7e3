// The record and resolve steps over the camera proxy and the objects, in that order.
#include "engine/collision/automatic.h"

#include <cmath>
#include <vector>

#include "engine/collision/broad_phase.h"
#include "engine/collision/camera_source.h"
#include "engine/collision/pair_test.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/transform.h"

namespace vanta::collision {

namespace {

bool InStep(const Object3D& o) { return o.collisionOn && o.autoResponse > 0; }

// The camera proxy first, then the live objects in creation order.
std::vector<Object3D*> Entities() {
  std::vector<Object3D*> all{&State().cameraProxy};
  for (std::int32_t id : object3d::State().objects.live)
    if (Object3D* o = object3d::ObjectAt(id)) all.push_back(o);
  return all;
}

// A camera deleted since it was put in the step leaves it.
void DropMissingCamera() {
  CollisionState& s = State();
  if (InStep(s.cameraProxy) && !(CamerasConnected() && Cameras().exists(s.camera)))
    s.cameraProxy.collisionOn = false, s.cameraProxy.autoResponse = 0;
}

void PlaceProxy(Object3D& proxy, const Vector3& position) {
  proxy.position = position;
  proxy.worldMatrix = maths::Translation(position.x, position.y, position.z);
}

// E touches F: back out along the push-out or to where E was, and undo a box's turn.
void Respond(Object3D& e, bool isCamera) {
  CollisionState& s = State();
  if (s.slideValid && e.autoResponse == 1)
    e.position = e.position - s.hitVector;
  else
    e.position = e.previousPosition;
  const Vector3 turn = e.rotation - e.previousRotation;
  if (std::fabs(turn.x) + std::fabs(turn.y) + std::fabs(turn.z) > 0 && e.collisionShape != 1) {
    e.rotation = e.previousRotation;
    e.freeFlightMatrix = e.previousFreeFlightMatrix;
    if (!isCamera) object3d::UpdateRotation(e);
  }
  s.slideValid = true;
  if (isCamera) {
    PlaceProxy(e, e.position);
    Cameras().place(s.camera, e.position);
  } else {
    object3d::UpdateWorld(e);
  }
}

}  // namespace

void RecordStep() {
  CollisionState& s = State();
  if (!s.enabled) return;
  DropMissingCamera();
  for (Object3D* e : Entities()) {
    if (InStep(*e)) {
      e->moved = false;
      if (e == &s.cameraProxy) {
        s.lastCameraPosition = Cameras().position(s.camera);
        e->rotation = {};
      }
    }
    e->previousPosition = e->position;
    e->previousRotation = e->rotation;
    e->previousFreeFlightMatrix = e->freeFlightMatrix;
  }
  s.recorded = true;
}

void ResolveStep() {
  CollisionState& s = State();
  if (!s.enabled || !s.recorded) return;
  s.recorded = false;
  DropMissingCamera();
  Object3D& proxy = s.cameraProxy;
  const std::vector<Object3D*> entities = Entities();
  EntityGrid grid(entities);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < entities.size(); ++i) {
    Object3D& e = *entities[i];
    if (!InStep(e)) continue;
    const bool isCamera = &e == &proxy;
    if (isCamera) {
      PlaceProxy(proxy, Cameras().position(s.camera));
      proxy.rotation = {};
      proxy.moved = !(proxy.position == s.lastCameraPosition);
      grid.Update(i);
    }
    if (!e.moved) continue;
    // Every other entity in order; after a push, those left are gathered again from where e
    // is now.
    grid.Candidates(i, 0, candidates);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const std::size_t j = candidates[k];
      Object3D& f = *entities[j];
      if (j == i || !f.collisionOn) continue;
      if (isCamera && s.ignoreMoving == 1 && !(f.position == f.previousPosition)) continue;
      if (!PairHit(e, f)) continue;
      Respond(e, isCamera);
      grid.Update(i);
      grid.Candidates(i, j + 1, candidates);
      k = static_cast<std::size_t>(-1);
    }
  }
}

}  // namespace vanta::collision
