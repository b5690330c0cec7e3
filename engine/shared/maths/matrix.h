// 4 x 4 matrices in the row-vector convention (see types.h): products, inverse, transpose, and
// the builders for rotations, scaling, translation and reflection. Camera builders (look-at,
// perspective, orthographic) are in camera.h.
#pragma once

#include "engine/shared/maths/types.h"

namespace vanta::maths {

constexpr Matrix Identity() { return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }

// Every element equal to the identity's (0.0 and -0.0 both count as zero).
constexpr bool IsIdentity(const Matrix& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
  return true;
}

// w[0] * row 0 of m + ... + w[3] * row 3 of m: one row of a product, or a vector through m.
// Written as a loop over the four columns so that the compiler makes it four-wide
// multiply-adds.
inline void CombineRows(float out[4], const float w[4], const Matrix& m) {
  for (int c = 0; c < 4; ++c)
    out[c] = w[0] * m.m[0][c] + w[1] * m.m[1][c] + w[2] * m.m[2][c] + w[3] * m.m[3][c];
}

// a * b: a applied first.
inline Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out;
  CombineRows(out.m[0], a.m[0], b);
  CombineRows(out.m[1], a.m[1], b);
  CombineRows(out.m[2], a.m[2], b);
  CombineRows(out.m[3], a.m[3], b);
  return out;
}

constexpr Matrix Transpose(const Matrix& m) {
  Matrix out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = m.m[c][r];
  return out;
}

// Element by element.
template <class F>
constexpr Matrix ZipWith(const Matrix& a, const Matrix& b, F f) {
  Matrix out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = f(a.m[r][c], b.m[r][c]);
  return out;
}
constexpr Matrix operator+(const Matrix& a, const Matrix& b) {
  return ZipWith(a, b, [](float p, float q) { return p + q; });
}
constexpr Matrix operator-(const Matrix& a, const Matrix& b) {
  return ZipWith(a, b, [](float p, float q) { return p - q; });
}
constexpr Matrix operator*(const Matrix& m, float s) {
  return ZipWith(m, m, [s](float p, float) { return p * s; });
}

float Determinant(const Matrix& m);
// Writes the inverse of m to out and returns true; returns false and leaves out untouched when
// the determinant is zero. The determinant is stored either way when `determinant` is given.
// out may be m.
bool Inverse(Matrix& out, const Matrix& m, float* determinant = nullptr);

Matrix Scaling(float x, float y, float z);
Matrix Translation(float x, float y, float z);
// Rotations by `angle` radians, clockwise when looking along the axis toward the origin
// (y turns toward z about X, z toward x about Y, x toward y about Z).
Matrix RotationX(float angle);
Matrix RotationY(float angle);
Matrix RotationZ(float angle);
Matrix RotationAxis(const Vector3& axis, float angle);  // the axis need not be unit length
// Roll about Z, then pitch about X, then yaw about Y.
Matrix RotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix RotationQuaternion(const Quaternion& q);
// The mirror image in a plane (normalised first).
Matrix Reflect(const Plane& plane);

}  // namespace vanta::maths
