// Moving a unit sphere through triangles with sliding: the sphere goes from a start point along
// a movement until it would touch the nearest triangle (face, edge or corner), stops a little
// short, and spends what is left of the movement sliding along the plane it touched, up to a
// number of slides. Triangles are two-sided. Callers that move an ellipsoid divide every point
// and the movement by its radii first, so that the ellipsoid becomes the unit sphere.
#pragma once

#include <array>
#include <span>

#include "engine/world/bsp_file.h"

namespace vanta::world {

using Triangle = std::array<Vec3, 3>;

inline constexpr float kShortestMove = 0.003f;  // shorter movements move nothing
inline constexpr float kStandOff = 0.001f;      // how far short of a contact the sphere stops

struct SweepResult {
  Vec3 position{};
  bool hit = false;
};

SweepResult SweepUnitSphere(const Vec3& start, const Vec3& movement, std::span<const Triangle> triangles,
                            int maxSlides);

}  // namespace vanta::world
