// Quaternion builders, normalisation, inverse and spherical interpolation.
#include "engine/shared/maths/quaternion.h"

#include <cmath>

#include "engine/shared/maths/vector.h"

namespace vanta::maths {

namespace {

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// Below this 1 - cos(angle) two rotations are blended linearly: sin(angle) is too small to
// divide by.
constexpr float SlerpLinearThreshold = 0.001f;

}  // namespace

float Length(const Quaternion& q) { return std::sqrt(Dot(q, q)); }

Quaternion Normalize(const Quaternion& q) {
  const float length = Length(q);
  // The zero quaternion is spelled out because a default Quaternion has w = 1.
  return length == 0.0f ? Quaternion{0, 0, 0, 0} : Scaled(q, 1.0f / length);
}

Quaternion Inverse(const Quaternion& q) {
  const float lengthSquared = Dot(q, q);
  // The conjugate divided by the squared length; for a unit quaternion this is just the conjugate.
  return lengthSquared == 0.0f ? Quaternion{0, 0, 0, 0}
                               : Scaled(Conjugate(q), 1.0f / lengthSquared);
}

Quaternion QuaternionFromAxisAngle(const Vector3& axis, float angle) {
  const Vector3 n = Normalize(axis);
  // Half angles because a rotation quaternion holds angle / 2: pi about Z gives (0, 0, 1, 0).
  const float s = std::sin(angle * 0.5f);
  return {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
}

Quaternion QuaternionFromYawPitchRoll(float yaw, float pitch, float roll) {
  const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
  const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
  const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
  return {sy * cp * sr + cy * sp * cr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
          cy * cp * cr + sy * sp * sr};
}

// From the trace when it is large; otherwise from the largest diagonal element, so that the
// square root is never of a small number.
Quaternion QuaternionFromMatrix(const Matrix& matrix) {
  const auto& m = matrix.m;
  const float trace = m[0][0] + m[1][1] + m[2][2];
  // A positive trace means w is the largest component and s = 4 w; the identity has trace 3, so s
  // = 4 and the result is (0, 0, 0, 1).
  if (trace > 0.0f) {
    const float s = 2.0f * std::sqrt(trace + 1.0f);
    return {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s};
  }
  // Otherwise the branch follows the largest diagonal element: s is 4 x, 4 y or 4 z, and the other
  // components are read from sums and differences of off-diagonal pairs.
  if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
    const float s = 2.0f * std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]);
    return {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] - m[2][1]) / s};
  }
  if (m[1][1] >= m[2][2]) {
    const float s = 2.0f * std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]);
    return {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
  }
  const float s = 2.0f * std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]);
  return {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  float cosAngle = Dot(a, b);
  float sign = 1.0f;
  // q and -q are the same rotation, so a negative dot product negates b's weight to take the
  // shorter arc.
  if (cosAngle < 0.0f) {
    cosAngle = -cosAngle;
    sign = -1.0f;
  }
  float weightA = 1.0f - t, weightB = t;
  // For t = 0.5 and a 90-degree angle between a and b, each weight is sin 45 / sin 90, about
  // 0.707.
  if (1.0f - cosAngle > SlerpLinearThreshold) {
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    weightA = std::sin(angle * (1.0f - t)) / sinAngle;
    weightB = std::sin(angle * t) / sinAngle;
  }
  weightB *= sign;
  return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
          a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB};
}

}  // namespace vanta::maths
