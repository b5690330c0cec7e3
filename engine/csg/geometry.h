// The CSG compiler's geometry: double-precision points, vertices that carry a normal and one
// texture-coordinate pair, planes, and convex polygons with the plane they lie on.
//
// Everything inside the compiler is double precision; meshes enter and leave as floats, so the
// tolerances the compiler uses (Tolerance) are far above its own rounding.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vanta::csg {

struct Point {
  double x = 0, y = 0, z = 0;
};
inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator*(Point a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Point operator-(Point a) { return {-a.x, -a.y, -a.z}; }
inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point Cross(Point a, Point b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Hashes equal points (0 and -0 alike) equally, for maps keyed by exact positions.
struct PointHash {
  std::size_t operator()(const Point& p) const {
    const double values[3] = {p.x + 0.0, p.y + 0.0, p.z + 0.0};
    std::uint64_t bits[3];
    std::memcpy(bits, values, sizeof bits);
    return static_cast<std::size_t>((bits[0] * 0x9E3779B97F4A7C15ull) ^
                                    (bits[1] * 0xC2B2AE3D27D4EB4Full) ^
                                    (bits[2] * 0x165667B19E3779F9ull));
  }
};

inline double Length(Point a) { return std::sqrt(Dot(a, a)); }
inline Point Normalised(Point a) {
  const double length = Length(a);
  return length > 0 ? a * (1 / length) : a;
}

struct Vertex {
  Point position, normal;
  double u = 0, v = 0;
};

// The vertex a fraction t of the way from a to b; the normal is normalised again.
inline Vertex Lerp(const Vertex& a, const Vertex& b, double t) {
  return {a.position + (b.position - a.position) * t,
          Normalised(a.normal + (b.normal - a.normal) * t), a.u + (b.u - a.u) * t,
          a.v + (b.v - a.v) * t};
}

// Points p with Dot(normal, p) == w; normal has unit length.
struct Plane {
  Point normal;
  double w = 0;
  double Distance(Point p) const { return Dot(normal, p) - w; }
};

// A convex polygon, counter-clockwise seen from the front of its plane (its outside).
struct Polygon {
  std::vector<Vertex> vertices;
  Plane plane;
};

// The plane of a polygon's vertices by Newell's method (sound for slivers and for polygons whose
// first corner is nearly straight); false when the vertices span no area.
bool FitPlane(Polygon& polygon);

// Whether the polygon is thinner than `tolerance` everywhere (a sliver): twice its area over its
// longest edge. The plane of such a polygon says nothing about the surface it sits in.
bool IsSliver(const Polygon& polygon, double tolerance);

// The polygon facing the other way: vertex order, plane and vertex normals reversed.
void Flip(Polygon& polygon);

// Axis-aligned bounds.
struct Box {
  Point low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  void Add(Point p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  bool Overlaps(const Box& other, double margin) const;
  bool Empty() const { return low.x > high.x; }
};
Box BoundsOf(const Polygon& polygon);
Box BoundsOf(const std::vector<Polygon>& polygons);

// Distances below this count as zero: a small multiple of float rounding at the scale of the
// solids (the largest absolute coordinate of `box`).
double ToleranceFor(const Box& box);

}  // namespace vanta::csg
