// Box tests between limbs: each limb's mesh box, placed and turned by the limb's world matrix
// (not scaled), against each other limb's.
#pragma once

#include <cstdint>

#include "engine/object3d/records.h"

namespace vanta::collision {

// -1 when no limb of a (limbA, or any with limbA = -1) touches a limb of b (limbB, or any with
// limbB = -1); otherwise the touching limb of b when limbB is -1, else 1.
std::int32_t LimbContact(object3d::Object3D& a, std::int32_t limbA, object3d::Object3D& b,
                         std::int32_t limbB);

}  // namespace vanta::collision
