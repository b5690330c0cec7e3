// The collision slots' two frame entries and the step one slot runs.
#pragma once

#include "engine/world/collision_slot.h"

namespace vanta::world {

void SamplePositions();  // after the frame is presented: every enabled slot remembers its place
void CollisionStep();    // early in the frame: every enabled slot moves through the level
void ResolveSlot(CollisionSlot& slot);

// The slot's target position with its height offset taken off, and back.
Vec3 SampleTarget(const CollisionSlot& slot);
void PlaceTarget(const CollisionSlot& slot, const Vec3& position);

}  // namespace vanta::world
