// The engine's maths types: 2-, 3- and 4-vectors, 4 x 4 matrices, quaternions, planes and
// viewports, all single precision.
//
// Matrices follow the row-vector convention: a point is a row vector transformed as v' = v * M,
// the translation sits in the fourth row (m[3][0..2]), and a product A * B applies A first.
// Stored row-major, a matrix has the same sixteen floats in the same order as the equivalent
// column-vector matrix stored column-major.
#pragma once

#include <cstdint>

namespace vanta::maths {

struct Vector2 {
  float x = 0, y = 0;
  bool operator==(const Vector2&) const = default;  // exact, component by component
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vector3&) const = default;  // exact, component by component
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;  // exact, component by component
};

struct Matrix {
  float m[4][4] = {};
};

// A rotation is the unit quaternion (axis * sin(angle / 2), cos(angle / 2)).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

// The points p with a * p.x + b * p.y + c * p.z + d = 0; (a, b, c) is the normal.
struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

// The screen rectangle clip space maps to, in pixels from the top left, and its depth range.
struct Viewport {
  std::uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0, maxZ = 1;
};

// Commands take angles in degrees and convert them with these factors.
inline constexpr float RadiansPerDegree = 0.017453292f;
inline constexpr float DegreesPerRadian = 57.295776f;

constexpr float Radians(float degrees) { return degrees * RadiansPerDegree; }
constexpr float Degrees(float radians) { return radians * DegreesPerRadian; }

}  // namespace vanta::maths
