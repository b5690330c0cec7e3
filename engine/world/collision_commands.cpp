// Setting collision slots up and reading what their last step did.
#include "engine/world/collision_slots.h"
#include "engine/world/world_state.h"
#include "vanta/core.h"
#include "vanta/world.h"

namespace vanta {

using namespace world;

namespace {

// The error raised for any slot number outside 1 … kCollisionSlots.
constexpr int kSlotError = 7154;

CollisionSlot* Slot(int slot) {
  if (slot < 1 || slot > kCollisionSlots) {
    RaiseError(kSlotError);
    return nullptr;
  }
  // Slot numbers index the array directly, so index 0 stays unused.
  return &State().slots[static_cast<std::size_t>(slot)];
}

// The slot set up for `target`, enabled, with its previous position sampled now.
CollisionSlot* Follow(int slot, SlotTarget target, int id) {
  WorldState& s = State();
  // The first valid setup while slotsReset is false clears every slot once; an out-of-range number
  // does not trigger the clear.
  if (slot >= 1 && slot <= kCollisionSlots && !s.slotsReset) {
    s.slots.fill(CollisionSlot{});
    s.slotsReset = true;
  }
  CollisionSlot* found = Slot(slot);
  if (!found) return nullptr;
  found->enabled = true;
  found->target = target;
  found->id = id;
  // Sampling now makes the first step sweep from where the target is rather than from an old
  // position.
  found->previous = SampleTarget(*found);
  return found;
}

void Sphere(int slot, SlotTarget target, int id, float radius, int mode) {
  if (CollisionSlot* s = Follow(slot, target, id)) {
    s->radius = radius;
    s->mode = mode;
  }
}

void Ellipsoid(int slot, SlotTarget target, int id, float rx, float ry, float rz) {
  if (CollisionSlot* s = Follow(slot, target, id)) {
    // −1 tells Radii to use the three radii; mode keeps whatever the slot already had.
    s->radius = -1;
    s->radii = {rx, ry, rz};
  }
}

float Response(int slot, std::size_t axis) {
  const CollisionSlot* s = Slot(slot);
  // An invalid slot reads 0 after the error is raised.
  return s ? s->correction[axis] : 0.0f;
}

}  // namespace

void SetCameraCollisionSphere(int slot, int camera, float radius, int mode) {
  Sphere(slot, SlotTarget::Camera, camera, radius, mode);
}
void SetObjectCollisionSphere(int slot, int object, float radius, int mode) {
  Sphere(slot, SlotTarget::Object, object, radius, mode);
}
void SetCameraCollisionEllipsoid(int slot, int camera, float rx, float ry, float rz) {
  Ellipsoid(slot, SlotTarget::Camera, camera, rx, ry, rz);
}
void SetObjectCollisionEllipsoid(int slot, int object, float rx, float ry, float rz) {
  Ellipsoid(slot, SlotTarget::Object, object, rx, ry, rz);
}

void DisableCollisionSlot(int slot) {
  if (CollisionSlot* s = Slot(slot)) s->enabled = false;
}

void SetCollisionHeightOffset(int slot, float offset) {
  if (CollisionSlot* s = Slot(slot)) {
    s->heightOffset = offset;
    // Resampling keeps the offset change from counting as movement: raising the offset by 10 would
    // otherwise appear as a 10-unit drop on the next sweep.
    s->previous = SampleTarget(*s);
  }
}

void ResolveCollisionNow(int slot) {
  // Runs at once, even on a disabled slot; ResolveSlot does nothing without a loaded level.
  if (CollisionSlot* s = Slot(slot)) ResolveSlot(*s);
}

int CollisionSlotHit(int slot) {
  CollisionSlot* s = Slot(slot);
  // The hit flag stays set until it is read here, so each hit reports 1 once.
  if (!s || !s->hit) return 0;
  s->hit = false;
  return 1;
}

float GetCollisionResponseX(int slot) { return Response(slot, 0); }
float GetCollisionResponseY(int slot) { return Response(slot, 1); }
float GetCollisionResponseZ(int slot) { return Response(slot, 2); }

}  // namespace vanta
