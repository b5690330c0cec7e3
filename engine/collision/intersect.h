// Segment tests against an object's triangles in the world: the object's placement, its limbs'
// poses and an instance's hidden limbs all count.
#pragma once

#include "engine/collision/state.h"

namespace vanta::collision {

// The distance from `start` to the nearest triangle the segment to `end` meets (a triangle met
// at the start itself does not count), or 0 when there is none or it lies past `end`. Strips and
// fans of the object's meshes become triangle lists first. Each hit, even past `end`, is kept as
// the intersect result and written to the result list.
float IntersectSegment(Object3D& object, const Vector3& start, const Vector3& end);

}  // namespace vanta::collision
