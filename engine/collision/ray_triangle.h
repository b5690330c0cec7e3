// The two-sided ray-triangle test: where a ray from `origin` along `direction` meets the triangle
// (v0, v0 + e1, v0 + e2), edges and corners included. A ray in the triangle's plane misses.
#pragma once

#include "engine/shared/maths/maths.h"

namespace vanta::collision {

// True with the distance t >= 0 (in units of |direction|) when the ray meets the triangle.
inline bool RayTriangle(const maths::Vector3& origin, const maths::Vector3& direction,
                        const maths::Vector3& v0, const maths::Vector3& e1,
                        const maths::Vector3& e2, float& t) {
  const maths::Vector3 p = maths::Cross(direction, e2);
  const float det = maths::Dot(e1, p);
  if (det == 0.0f) return false;
  const float inverse = 1.0f / det;
  const maths::Vector3 s = origin - v0;
  const float u = maths::Dot(s, p) * inverse;
  if (u < 0.0f || u > 1.0f) return false;
  const maths::Vector3 q = maths::Cross(s, e1);
  const float v = maths::Dot(direction, q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return false;
  t = maths::Dot(e2, q) * inverse;
  return t >= 0.0f;
}

}  // namespace vanta::collision
