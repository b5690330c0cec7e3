// Planes of polygons, flipping and bounds.
#include "engine/csg/geometry.h"

#include <algorithm>

namespace vanta::csg {

// Each edge adds its Newell terms, so the sum does not depend on which corner comes first. Its
// length is twice the area. The plane passes through the vertex average. The check `!(length > 0)`
// also rejects NaN.
bool FitPlane(Polygon& polygon) {
  Point normal, centre;
  const std::size_t n = polygon.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = polygon.vertices[i].position, b = polygon.vertices[(i + 1) % n].position;
    normal = normal + Point{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                            (a.x - b.x) * (a.y + b.y)};
    centre = centre + a;
  }
  const double length = Length(normal);
  if (n < 3 || !(length > 0)) return false;
  polygon.plane.normal = normal * (1 / length);
  polygon.plane.w = Dot(polygon.plane.normal, centre * (1.0 / double(n)));
  return true;
}

// The fan of cross products from vertex 0 sums to twice the area vector. For a triangle, twice the
// area over the longest edge is its height above that edge. For example, a base of 10 and a height
// of 1e-8 give 2e-7/10, which is below a tolerance of 1e-6, so it is a sliver. A NaN area also
// counts as a sliver.
bool IsSliver(const Polygon& polygon, double tolerance) {
  const std::size_t n = polygon.vertices.size();
  Point doubleArea;
  double longest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = polygon.vertices[i].position, b = polygon.vertices[(i + 1) % n].position;
    doubleArea = doubleArea + Cross(a - polygon.vertices[0].position, b - polygon.vertices[0].position);
    longest = std::max(longest, Length(b - a));
  }
  return !(Length(doubleArea) > tolerance * longest);
}

// Reversing the order keeps the vertices counter-clockwise as seen from the new front.
void Flip(Polygon& polygon) {
  std::reverse(polygon.vertices.begin(), polygon.vertices.end());
  for (Vertex& v : polygon.vertices) v.normal = -v.normal;
  polygon.plane.normal = -polygon.plane.normal;
  polygon.plane.w = -polygon.plane.w;
}

bool Box::Overlaps(const Box& other, double margin) const {
  return low.x <= other.high.x + margin && other.low.x <= high.x + margin &&
         low.y <= other.high.y + margin && other.low.y <= high.y + margin &&
         low.z <= other.high.z + margin && other.low.z <= high.z + margin;
}

Box BoundsOf(const Polygon& polygon) {
  Box box;
  for (const Vertex& v : polygon.vertices) box.Add(v.position);
  return box;
}

Box BoundsOf(const std::vector<Polygon>& polygons) {
  Box box;
  for (const Polygon& p : polygons)
    for (const Vertex& v : p.vertices) box.Add(v.position);
  return box;
}

// The result is 1e-6 times the largest absolute coordinate, with the scale floored at 1e-3.
// Coordinates up to 500 give 5e-4; a box inside ±0.0001 gives 1e-9, the same as an empty box.
double ToleranceFor(const Box& box) {
  if (box.Empty()) return 1e-9;
  const double scale = std::max({std::abs(box.low.x), std::abs(box.low.y), std::abs(box.low.z),
                                 std::abs(box.high.x), std::abs(box.high.y),
                                 std::abs(box.high.z), 1e-3});
  return scale * 1e-6;
}

}  // namespace vanta::csg
