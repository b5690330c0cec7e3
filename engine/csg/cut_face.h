// One face of a solid cut where the other solid's surface crosses it, and each piece placed
// against the other solid: outside, inside, or lying on one of its faces.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"
#include "engine/csg/solid.h"

namespace vanta::csg {

enum class Place { Outside, Inside, OnSameFacing, OnOppositeFacing };

struct Piece {
  Polygon polygon;
  Place place;
};

// Adds the pieces of `face` to `pieces`. `meeting` lists the faces of `other` that come within
// the tolerance of `face` (Meet); only they cut it, and each cuts only the pieces it reaches. A
// face whose pieces all land in one place is added whole.
void CutFace(const Polygon& face, const std::vector<int>& meeting, const Solid& other,
             double tolerance, std::vector<Piece>& pieces);

}  // namespace vanta::csg
