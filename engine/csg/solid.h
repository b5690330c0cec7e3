// A closed solid given by its faces, with a hierarchy over them for the two questions a set
// operation asks: which of its faces come near a polygon, and whether a point lies inside it.
#pragma once

#include <span>
#include <vector>

#include "engine/csg/bounds_tree.h"
#include "engine/csg/geometry.h"

namespace vanta::csg {

class Solid {
 public:
  Solid(std::vector<Polygon> faces, double tolerance);

  const std::vector<Polygon>& Faces() const { return faces_; }
  const BoundsTree& Tree() const { return tree_; }
  // Gives the faces up; the solid answers no further question.
  std::vector<Polygon> TakeFaces() { return std::move(faces_); }

  // Whether `point`, which lies farther than the tolerance from the surface, is inside. A ray
  // is cast and its crossings counted; a ray that passes within the tolerance of an edge or a
  // vertex, or runs along a face, is cast again in another direction.
  bool Contains(Point point) const;

  // The unit directions rays are cast in, in the order they are tried.
  static std::span<const Point> RayDirections();

 private:
  enum class Crossing { No, Yes, Unsure };
  Crossing RayCrosses(const Polygon& face, Point origin, Point direction) const;
  // The sum of the solid angles of the faces seen from the point: 4 pi inside, 0 outside.
  bool WindingContains(Point point) const;

  std::vector<Polygon> faces_;
  BoundsTree tree_;
  double tolerance_;
};

}  // namespace vanta::csg
