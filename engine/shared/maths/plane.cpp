// Plane builders, normalisation and line intersection.
#include "engine/shared/maths/plane.h"

#include <cmath>

#include "engine/shared/maths/vector.h"

namespace vanta::maths {

Plane PlaneFromPointNormal(const Vector3& point, const Vector3& normal) {
  // d is chosen so that DotCoord gives zero at `point`.
  return {normal.x, normal.y, normal.z, -Dot(point, normal)};
}

Plane PlaneFromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
  // The normal follows the winding a, b, c.
  return PlaneFromPointNormal(a, Normalize(Cross(b - a, c - a)));
}

Plane Normalize(const Plane& p) {
  const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  // A zero normal is returned as the all-zero plane rather than divided by.
  if (length == 0.0f) return {};
  const float k = 1.0f / length;
  return {p.a * k, p.b * k, p.c * k, p.d * k};
}

bool IntersectLine(Vector3& out, const Plane& p, const Vector3& from, const Vector3& to) {
  const Vector3 direction = to - from;
  const float along = DotNormal(p, direction);
  if (along == 0.0f) return false;
  // The line is from + t * direction with t = -DotCoord(from) / along, written as a subtraction.
  out = from - direction * (DotCoord(p, from) / along);
  return true;
}

}  // namespace vanta::maths
