// Quaternions (x, y, z, w) as rotations: builders, products, inverse and interpolation.
#pragma once

#include "engine/shared/maths/types.h"

namespace vanta::maths {

constexpr float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
float Length(const Quaternion& q);
constexpr Quaternion Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

// The rotation by `a` followed by the rotation by `b` (the Hamilton product b a), so that
// RotationQuaternion(Multiply(a, b)) = RotationQuaternion(a) * RotationQuaternion(b).
constexpr Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
  return {
      b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
      b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

// The zero quaternion normalises and inverts to itself.
Quaternion Normalize(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);

Quaternion QuaternionFromAxisAngle(const Vector3& axis, float angle);  // axis need not be unit
// The rotation of RotationYawPitchRoll: roll about Z, then pitch about X, then yaw about Y.
Quaternion QuaternionFromYawPitchRoll(float yaw, float pitch, float roll);
// The rotation in the upper 3 x 3 of m, which must be a pure rotation.
Quaternion QuaternionFromMatrix(const Matrix& m);

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc; linear when the
// two are within a small angle of each other.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

}  // namespace vanta::maths
