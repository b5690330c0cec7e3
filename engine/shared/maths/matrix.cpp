// Determinant, inverse and the rotation, scaling, translation and reflection builders.
#include "engine/shared/maths/matrix.h"

#include <cmath>

#include "engine/shared/maths/plane.h"
#include "engine/shared/maths/vector.h"

namespace vanta::maths {

namespace {

// The 2 x 2 minors of the top two rows (s) and of the bottom two rows (c), from which both the
// determinant and the adjugate follow (Laplace expansion along the row pairs).
struct Minors {
  // Index k of both arrays is the same column pair, in the order (0,1), (0,2), (0,3), (1,2),
  // (1,3), (2,3).
  float s[6], c[6];

  // Builds all twelve minors once, so that Determinant and Inverse read the same values instead of
  // recomputing them.
  explicit Minors(const Matrix& matrix) {
    const auto& a = matrix.m;
    s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  }

  // Each top-row minor pairs with the bottom-row minor over the remaining two columns, signed by
  // the column permutation; for Scaling(2, 3, 4) only s[0] = 6 and c[5] = 4 are non-zero, giving
  // 24.
  float Determinant() const {
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
  }
};

}  // namespace

float Determinant(const Matrix& m) { return Minors(m).Determinant(); }

bool Inverse(Matrix& out, const Matrix& matrix, float* determinant) {
  const Minors minors(matrix);
  const float det = minors.Determinant();
  // The determinant is reported before the zero test, so a caller also sees the zero that made the
  // inverse fail.
  if (determinant) *determinant = det;
  // Only an exactly zero determinant is refused.
  if (det == 0.0f) return false;

  const auto& a = matrix.m;
  const float* s = minors.s;
  const float* c = minors.c;
  const float k = 1.0f / det;
  // The result is built in a local matrix and copied at the end because the element formulas keep
  // reading `a`, which may be the same object as `out`.
  Matrix inverse;
  auto& b = inverse.m;
  // Each element is the cofactor of the transposed position (the adjugate) times 1 / det; rows 0
  // and 1 of the result use the bottom-row minors c, rows 2 and 3 the top-row minors s.
  b[0][0] = (a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3]) * k;
  b[0][1] = (-a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3]) * k;
  b[0][2] = (a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3]) * k;
  b[0][3] = (-a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]) * k;
  b[1][0] = (-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1]) * k;
  b[1][1] = (a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1]) * k;
  b[1][2] = (-a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1]) * k;
  b[1][3] = (a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]) * k;
  b[2][0] = (a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0]) * k;
  b[2][1] = (-a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0]) * k;
  b[2][2] = (a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0]) * k;
  b[2][3] = (-a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]) * k;
  b[3][0] = (-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0]) * k;
  b[3][1] = (a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0]) * k;
  b[3][2] = (-a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0]) * k;
  b[3][3] = (a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]) * k;
  out = inverse;
  return true;
}

Matrix Scaling(float x, float y, float z) {
  return {{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}};
}

Matrix Translation(float x, float y, float z) {
  return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

// In the row-vector convention row 1 is where the y axis goes: at angle pi / 2 it becomes (0, 1,
// 0) along z.
Matrix RotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Matrix RotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Row 2 is where z goes: at pi / 2 it becomes (1, 0, 0) along x.
  return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Matrix RotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

Matrix RotationAxis(const Vector3& axis, float angle) {
  const Vector3 n = Normalize(axis);
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  return {{{t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0},
           {t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0},
           {t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c, 0},
           {0, 0, 0, 1}}};
}

Matrix RotationYawPitchRoll(float yaw, float pitch, float roll) {
  // With row vectors the left factor acts first, so roll is applied before pitch and yaw.
  return Multiply(Multiply(RotationZ(roll), RotationX(pitch)), RotationY(yaw));
}

Matrix RotationQuaternion(const Quaternion& q) {
  // The diagonal terms 1 - 2 (...) hold only for a unit quaternion; for q = (0, 0, sin 45, cos
  // 45), zz = wz = 0.5 and row 0 is (0, 1, 0), the same as RotationZ(pi / 2).
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0},
           {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0},
           {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0},
           {0, 0, 0, 1}}};
}

Matrix Reflect(const Plane& plane) {
  // After normalisation d is the plane's signed offset, so a point moves by -2 (n . v + d) n; a
  // zero-normal plane becomes all zeros and the result is the identity.
  const Plane p = Normalize(plane);
  return {{{1 - 2 * p.a * p.a, -2 * p.b * p.a, -2 * p.c * p.a, 0},
           {-2 * p.a * p.b, 1 - 2 * p.b * p.b, -2 * p.c * p.b, 0},
           {-2 * p.a * p.c, -2 * p.b * p.c, 1 - 2 * p.c * p.c, 0},
           {-2 * p.a * p.d, -2 * p.b * p.d, -2 * p.c * p.d, 1}}};
}

}  // namespace vanta::maths
