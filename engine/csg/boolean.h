// Set operations between two closed solids given as polygons, and the box carve. Results are
// polygons that may meet in T-junctions; CloseSurface (surface.h) turns them into a closed
// triangle list.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"

namespace vanta::csg {

enum class Operation {
  Union,         // A ∪ B
  Subtract,      // A − B, B's inside surface walling the cavity
  Clip,          // A's surface outside B only: A − B with the cut left open
  Intersection,  // A ∩ B
};

// The surface of `a` op `b`; both must be closed for the result to be.
std::vector<Polygon> Combine(std::vector<Polygon> a, std::vector<Polygon> b, Operation operation,
                             double tolerance);

}  // namespace vanta::csg
