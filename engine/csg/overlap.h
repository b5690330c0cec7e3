// Whether two convex polygons come within a tolerance of each other, by separating axes.
#pragma once

#include "engine/csg/geometry.h"

namespace vanta::csg {

// False only when the polygons are more than `tolerance` apart: polygons that touch at a point
// or along an edge, or lie in one plane and overlap, meet.
bool Meet(const Polygon& a, const Polygon& b, double tolerance);

}  // namespace vanta::csg
