// Cutting a convex polygon by a plane, with a tolerance band around the plane in which vertices
// count as lying on it.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"

namespace vanta::csg {

enum class Side { On = 0, Front = 1, Back = 2, Spanning = 3 };

// Where the polygon lies against the plane: On when every vertex is within the band.
Side Classify(const Plane& plane, const Polygon& polygon, double tolerance);

// The pieces of `polygon` in front of and behind `plane` (the polygon itself when it lies on one
// side). The cut points are computed once and shared by both pieces, so the pieces meet exactly.
// A piece that would span no area is dropped. Pieces keep the polygon's plane.
void SplitSpanning(const Plane& plane, const Polygon& polygon, double tolerance,
                   std::vector<Polygon>& front, std::vector<Polygon>& back);

}  // namespace vanta::csg
