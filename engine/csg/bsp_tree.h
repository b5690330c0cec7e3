// A solid-leaf BSP tree of one closed mesh: the planes of its faces, arranged so that any point
// can be told inside or outside the solid, and any polygon cut into its inside and outside parts.
//
// A front child of -1 is outside (empty space); a back child of -1 is inside (solid). Polygons
// lying in a node's plane are placed by a rule (CoplanarRule): as if moved a hair to the plane's
// front or back. That choice, made per operation, is what keeps faces two solids share from being
// kept twice or lost.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"

namespace vanta::csg {

// Where a polygon lying in a face plane of the tree goes: true for inside.
struct CoplanarRule {
  bool sameFacingInside;      // the polygon faces the way the plane does
  bool oppositeFacingInside;  // it faces the other way
};

class BspTree {
 public:
  // Builds the tree of a closed solid's faces (copied: the tree keeps only their planes).
  BspTree(std::vector<Polygon> faces, double tolerance);

  // Cuts `polygons` into the parts outside and inside the solid. A polygon whose parts all
  // land on one side is passed on whole, so faces the solid only touches stay in one piece.
  void Partition(const std::vector<Polygon>& polygons, CoplanarRule rule,
                 std::vector<Polygon>& outside, std::vector<Polygon>& inside) const;

 private:
  struct Node {
    Plane plane;
    int front = -1, back = -1;
  };
  std::vector<Node> nodes_;
  double tolerance_;
};

}  // namespace vanta::csg
