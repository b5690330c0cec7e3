// Point in solid by ray parity. The directions are fixed and skewed against the axes and their
// diagonals, where the edges of modelled solids tend to lie; when no direction gives a clean
// count (the point is within the tolerance of the surface), the winding number decides.
#include "engine/csg/solid.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vanta::csg {

namespace {

std::vector<Box> BoundsOfEach(const std::vector<Polygon>& faces) {
  std::vector<Box> boxes;
  boxes.reserve(faces.size());
  for (const Polygon& face : faces) boxes.push_back(BoundsOf(face));
  return boxes;
}

const std::array<Point, 6> Directions = [] {
  std::array<Point, 6> directions{{
      {0.3371, 0.8219, 0.4593}, {-0.7312, 0.2389, 0.6389}, {0.1542, -0.5683, 0.8082},
      {-0.4418, -0.7903, -0.4245}, {0.8876, -0.1127, -0.4466}, {-0.2085, 0.4361, -0.8755},
  }};
  for (Point& d : directions) d = Normalised(d);
  return directions;
}();

// How far inside the polygon's edges `point` (in its plane) lies; negative outside.
double DepthInside(const Polygon& polygon, Point point) {
  double depth = HUGE_VAL;
  const std::size_t n = polygon.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = polygon.vertices[i].position, b = polygon.vertices[(i + 1) % n].position;
    const Point inward = Normalised(Cross(polygon.plane.normal, b - a));
    depth = std::min(depth, Dot(inward, point - a));
  }
  return depth;
}

}  // namespace

Solid::Solid(std::vector<Polygon> faces, double tolerance)
    : faces_(std::move(faces)), tree_(BoundsOfEach(faces_)), tolerance_(tolerance) {}

Solid::Crossing Solid::RayCrosses(const Polygon& face, Point origin, Point direction) const {
  const double distance = face.plane.Distance(origin);
  const double along = Dot(face.plane.normal, direction);
  if (std::abs(along) < 1e-9) return std::abs(distance) <= tolerance_ ? Crossing::Unsure : Crossing::No;
  const double t = -distance / along;
  const double depth = DepthInside(face, origin + direction * t);
  if (depth < -tolerance_) return Crossing::No;
  if (std::abs(distance) <= tolerance_) return Crossing::Unsure;  // the point lies on the face
  if (t < 0) return Crossing::No;
  return depth > tolerance_ ? Crossing::Yes : Crossing::Unsure;
}

bool Solid::Contains(Point point) const {
  if (tree_.Empty() || !tree_.Bounds().Overlaps(Box{point, point}, tolerance_)) return false;
  for (const Point direction : Directions) {
    int crossings = 0;
    bool clean = true;
    tree_.AlongRay(point, direction, tolerance_, [&](int face) {
      switch (RayCrosses(faces_[static_cast<std::size_t>(face)], point, direction)) {
        case Crossing::No: return true;
        case Crossing::Yes: ++crossings; return true;
        case Crossing::Unsure: clean = false; return false;
      }
      return true;
    });
    if (clean) return crossings % 2 == 1;
  }
  return WindingContains(point);
}

std::span<const Point> Solid::RayDirections() { return Directions; }

bool Solid::WindingContains(Point point) const {
  double angle = 0;
  for (const Polygon& face : faces_) {
    const Point a = face.vertices[0].position - point;
    for (std::size_t i = 1; i + 1 < face.vertices.size(); ++i) {
      const Point b = face.vertices[i].position - point, c = face.vertices[i + 1].position - point;
      const double la = Length(a), lb = Length(b), lc = Length(c);
      angle += 2 * std::atan2(Dot(a, Cross(b, c)),
                              la * lb * lc + Dot(a, b) * lc + Dot(a, c) * lb + Dot(b, c) * la);
    }
  }
  return angle > 2 * std::numbers::pi;
}

}  // namespace vanta::csg
