// A collision slot: a camera or object that moves through the level as a sphere or ellipsoid
// (engine units), sampled after each frame and slid along the level's surfaces early in the next.
#pragma once

#include <cstdint>

#include "engine/world/bsp_file.h"

namespace vanta::world {

inline constexpr int kCollisionSlots = 24;  // slots 1 … 24; slot 0 is never used

enum class SlotTarget : std::uint8_t { Camera, Object };

struct CollisionSlot {
  bool enabled = false;
  SlotTarget target = SlotTarget::Camera;
  std::int32_t id = 0;
  float radius = 0;  // −1: an ellipsoid of `radii`
  Vec3 radii{};
  std::int32_t mode = 0;  // 0 move to the slid position, 1 put back to the previous one
  Vec3 previous{}, current{};
  bool hit = false;
  Vec3 correction{};
  float heightOffset = 0;

  Vec3 Radii() const { return radius < 0 ? radii : Vec3{radius, radius, radius}; }
};

}  // namespace vanta::world
