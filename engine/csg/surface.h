// From the polygons of a set operation to a closed triangle list: corners closer than the
// tolerance become one point, corners that lie on another polygon's edge (T-junctions) are put
// into that edge, and each polygon is cut into triangles without slivers where it can be.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"

namespace vanta::csg {

// Three vertices per triangle. Vertices at one place have bit-identical positions.
std::vector<Vertex> CloseSurface(const std::vector<Polygon>& polygons, double tolerance);

}  // namespace vanta::csg
