// Curved surfaces of a level: a patch of w x h control points (w and h odd, at least 3) is a grid
// of biquadratic Bézier pieces, each 3 x 3 control points sharing their edges. It is turned into
// triangles once, at load: every piece gets the same number of steps a side, enough that the
// curve strays at most about kPatchTolerance level units from its chords (2 ... 16 steps).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/world/world_vertex.h"

namespace vanta::world {

inline constexpr float kPatchTolerance = 4.0f;
inline constexpr int kMinPatchSteps = 2, kMaxPatchSteps = 16;

// The steps a side each piece of the patch gets.
int PatchSteps(std::span<const BspVertex> controls, int width, int height);

// Appends the patch's vertices (in engine units) to `vertices` and its triangles (indices into
// `vertices`, wound as the level's polygons are) to `indices`, with `steps` steps a side.
void TessellatePatch(std::span<const BspVertex> controls, int width, int height, int steps,
                     std::vector<WorldVertex>& vertices, std::vector<std::uint32_t>& indices);

}  // namespace vanta::world
