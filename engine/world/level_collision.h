// Moving an ellipsoid through the loaded level: the solid polygons and curved surfaces near the
// movement are gathered by walking the level's node tree with the box the movement can reach,
// scaled so that the ellipsoid becomes the unit sphere, and swept with sliding.
#pragma once

#include "engine/world/ellipsoid_sweep.h"
#include "engine/world/world_state.h"

namespace vanta::world {

inline constexpr int kMaxSlides = 5;

// Where an ellipsoid of `radii` (engine units) moving from `from` to `to` ends up, and whether
// it touched the level.
SweepResult MoveThroughLevel(LoadedLevel& level, const Vec3& from, const Vec3& to, const Vec3& radii);

}  // namespace vanta::world
