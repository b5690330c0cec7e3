// Planes (a, b, c, d): builders, normalisation, distances and line intersection.
#pragma once

#include "engine/shared/maths/types.h"

namespace vanta::maths {

// a x + b y + c z + d w.
constexpr float Dot(const Plane& p, const Vector4& v) {
  return p.a * v.x + p.b * v.y + p.c * v.z + p.d * v.w;
}
// a x + b y + c z + d: the signed distance of the point times the normal's length.
constexpr float DotCoord(const Plane& p, const Vector3& v) {
  return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
}
// a x + b y + c z: the direction against the normal.
constexpr float DotNormal(const Plane& p, const Vector3& v) {
  return p.a * v.x + p.b * v.y + p.c * v.z;
}

// The plane through `point` with the normal `normal` (kept as given).
Plane PlaneFromPointNormal(const Vector3& point, const Vector3& normal);
// The plane through three points with the unit normal (b - a) x (c - a).
Plane PlaneFromPoints(const Vector3& a, const Vector3& b, const Vector3& c);
// Scaled to a unit normal; a plane with a zero normal becomes all zeros.
Plane Normalize(const Plane& p);
// Where the line through `from` and `to` meets the plane; false (out untouched) when the line
// runs parallel to it. out may be from or to.
bool IntersectLine(Vector3& out, const Plane& p, const Vector3& from, const Vector3& to);

}  // namespace vanta::maths
