// Collision slots through the frame: sampled after each frame, resolved early in the next.
#include "engine/world/collision_slots.h"

#include "engine/camera/services.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/transform.h"
#include "engine/world/level_collision.h"

namespace vanta::world {

Vec3 SampleTarget(const CollisionSlot& slot) {
  Vec3 p{};
  if (slot.target == SlotTarget::Camera) {
    if (!camera::CameraExists(slot.id)) return p;
    const maths::Vector3 v = camera::CameraById(slot.id).position;
    p = {v.x, v.y, v.z};
  } else if (const object3d::Object3D* o = object3d::ObjectAt(slot.id)) {
    p = {o->position.x, o->position.y, o->position.z};
  }
  // A missing camera or object samples as the origin, still shifted by the height offset;
  // PlaceTarget adds the offset back.
  p[1] -= slot.heightOffset;
  return p;
}

void PlaceTarget(const CollisionSlot& slot, const Vec3& position) {
  const maths::Vector3 v{position[0], position[1] + slot.heightOffset, position[2]};
  if (slot.target == SlotTarget::Camera) {
    if (camera::CameraExists(slot.id)) camera::PlaceCamera(slot.id, v);
  } else if (object3d::Object3D* o = object3d::ObjectAt(slot.id)) {
    o->position = v;
    // The moved flag and UpdateWorld keep the object's world transform in step with its new
    // position.
    o->moved = true;
    object3d::UpdateWorld(*o);
  }
}

void ResolveSlot(CollisionSlot& slot) {
  LoadedLevel* level = State().level.get();
  if (!level) return;
  slot.current = SampleTarget(slot);
  const SweepResult result = MoveThroughLevel(*level, slot.previous, slot.current, slot.Radii());
  // The correction, slid position minus sampled, is written on every resolve, hit or not.
  for (std::size_t i = 0; i < 3; ++i) slot.correction[i] = result.position[i] - slot.current[i];
  if (!result.hit) return;
  slot.hit = true;
  // previous is not advanced here; SamplePositions does that after the frame, so mode 1 puts the
  // target back where it was sampled then.
  PlaceTarget(slot, slot.mode == 1 ? slot.previous : result.position);
}

void SamplePositions() {
  for (CollisionSlot& slot : State().slots)
    if (slot.enabled) slot.previous = SampleTarget(slot);
}

void CollisionStep() {
  // ResolveSlot checks for a level too; this check skips the loop over all slots.
  if (!State().level) return;
  for (CollisionSlot& slot : State().slots)
    if (slot.enabled) ResolveSlot(slot);
}

}  // namespace vanta::world
