// Pair tests between objects: by shape (spheres, boxes, or a polygon object's triangles) or by
// the program's own box. Each leaves a's push-out in the hit vector and says in slideValid
// whether the slide response may use it.
#pragma once

#include <cstdint>

#include "engine/collision/state.h"

namespace vanta::collision {

// The collision centre's offset from the position: the box centre through scale and rotation.
Vector3 CentreOffset(const Object3D& object);

// Whether a touches b. Neither may be switched off or excluded.
bool PairHit(Object3D& a, Object3D& b);

// The last object a touches, walking every other object in creation order (0 when none); the
// hit vector takes, per axis, the largest push-out of all of them.
std::int32_t AnyHit(Object3D& a);

}  // namespace vanta::collision
