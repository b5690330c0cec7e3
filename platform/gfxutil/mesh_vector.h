// Three-float vectors for the mesh helpers: positions, normals and tangent frames. Kept here so
// the platform layer needs nothing from the engine's maths.
#pragma once

#include <cmath>

namespace vanta::gfxutil {

struct Float3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Float3&) const = default;
};

inline Float3 operator+(Float3 a, Float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Float3 operator-(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Float3 operator*(Float3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Float3& operator+=(Float3& a, Float3 b) { return a = a + b; }
inline float Dot(Float3 a, Float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Float3 Cross(Float3 a, Float3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Float3 a) { return std::sqrt(Dot(a, a)); }
// The unit vector along `a`; a zero (or non-finite) vector stays zero.
inline Float3 Normalised(Float3 a) {
  const float length = Length(a);
  return length > 0 && std::isfinite(length) ? a * (1 / length) : Float3{};
}
// The angle between two vectors, 0 when either is zero.
inline float AngleBetween(Float3 a, Float3 b) {
  const float lengths = Length(a) * Length(b);
  if (!(lengths > 0)) return 0;
  const float cosine = Dot(a, b) / lengths;
  return std::acos(cosine > 1 ? 1 : (cosine < -1 ? -1 : cosine));
}

}  // namespace vanta::gfxutil
