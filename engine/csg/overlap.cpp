// Two convex polygons are apart exactly when some axis separates their projections: a face
// normal, the cross product of an edge of each, or (for polygons in one plane) an edge's normal
// within a face.
#include "engine/csg/overlap.h"

#include <algorithm>

namespace vanta::csg {

namespace {

struct Span {
  double low = HUGE_VAL, high = -HUGE_VAL;
};

Span Project(const Polygon& polygon, Point axis) {
  Span span;
  for (const Vertex& v : polygon.vertices) {
    const double d = Dot(axis, v.position);
    span.low = std::min(span.low, d);
    span.high = std::max(span.high, d);
  }
  return span;
}

bool Separates(Point axis, const Polygon& a, const Polygon& b, double tolerance) {
  const double length = Length(axis);
  if (!(length > 0)) return false;
  axis = axis * (1 / length);
  const Span sa = Project(a, axis), sb = Project(b, axis);
  return sa.low > sb.high + tolerance || sb.low > sa.high + tolerance;
}

Point Edge(const Polygon& polygon, std::size_t i) {
  const std::size_t n = polygon.vertices.size();
  return polygon.vertices[(i + 1) % n].position - polygon.vertices[i].position;
}

}  // namespace

bool Meet(const Polygon& a, const Polygon& b, double tolerance) {
  if (Separates(a.plane.normal, a, b, tolerance) || Separates(b.plane.normal, a, b, tolerance))
    return false;
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    const Point ea = Edge(a, i);
    if (Separates(Cross(ea, a.plane.normal), a, b, tolerance)) return false;
    for (std::size_t j = 0; j < b.vertices.size(); ++j)
      if (Separates(Cross(ea, Edge(b, j)), a, b, tolerance)) return false;
  }
  for (std::size_t j = 0; j < b.vertices.size(); ++j)
    if (Separates(Cross(Edge(b, j), b.plane.normal), a, b, tolerance)) return false;
  return true;
}

}  // namespace vanta::csg
