// GLM as the oracle for the maths library: conversions, tables of random inputs, and the
// comparison every maths test uses.
//
// The change of convention, once: our matrices act on row vectors (v' = v * M, translation in
// the fourth row, stored row-major); GLM's act on column vectors (v' = M * v, translation in
// the fourth column, stored column-major). The GLM matrix of the same transform is therefore
// the transpose of ours, and because it is stored column-major its sixteen floats lie in memory
// in the same order as ours. So a matrix converts by copying the floats, and a product A * B of
// ours (A applied first) is B * A in GLM. GLM's quaternions are (w, x, y, z) in the constructor,
// its Hamilton product q * p rotates by p first, and its projections with clip depth 0..1 are
// the *_ZO ones. The oracle computes in double precision; ours must agree to 1e-5 relative.
#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/intersect.hpp>
#include <glm/gtx/normal.hpp>
#include <glm/gtx/spline.hpp>
#include <random>
#include <vector>

#include "engine/shared/maths/maths.h"

namespace vanta::test {

inline glm::dmat4 ToGlm(const maths::Matrix& m) {
  glm::dmat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[r][c] = m.m[r][c];  // column r of GLM's = row r of ours
  return out;
}
inline glm::dvec2 ToGlm(const maths::Vector2& v) { return {v.x, v.y}; }
inline glm::dvec3 ToGlm(const maths::Vector3& v) { return {v.x, v.y, v.z}; }
inline glm::dvec4 ToGlm(const maths::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
inline glm::dquat ToGlm(const maths::Quaternion& q) { return {q.w, q.x, q.y, q.z}; }

// The components of ours and of GLM's, in our order, as doubles.
inline std::vector<double> Components(const maths::Matrix& m) {
  return std::vector<double>(&m.m[0][0], &m.m[0][0] + 16);
}
inline std::vector<double> Components(const glm::dmat4& m) {
  const double* p = glm::value_ptr(m);
  return std::vector<double>(p, p + 16);
}
inline std::vector<double> Components(const maths::Vector2& v) { return {v.x, v.y}; }
inline std::vector<double> Components(const maths::Vector3& v) { return {v.x, v.y, v.z}; }
inline std::vector<double> Components(const maths::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
inline std::vector<double> Components(const maths::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline std::vector<double> Components(const maths::Plane& p) { return {p.a, p.b, p.c, p.d}; }
inline std::vector<double> Components(const glm::dvec2& v) { return {v.x, v.y}; }
inline std::vector<double> Components(const glm::dvec3& v) { return {v.x, v.y, v.z}; }
inline std::vector<double> Components(const glm::dvec4& v) { return {v.x, v.y, v.z, v.w}; }
inline std::vector<double> Components(const glm::dquat& q) { return {q.x, q.y, q.z, q.w}; }
inline std::vector<double> Components(double s) { return {s}; }

inline constexpr double Tolerance = 1e-5;

// Every component within 1e-5 of the expected value, relative to the largest expected
// component (a result's zeros are as exact as its largest element allows), or to `scale` when
// that is larger: a sum such as a dot product or a determinant is only as exact as its largest
// terms, however small the sum comes out.
template <class Ours, class Theirs>
::testing::AssertionResult Agrees(const Ours& ours, const Theirs& theirs, double scale = 1e-30) {
  const std::vector<double> a = Components(ours), b = Components(theirs);
  for (double x : b) scale = std::max(scale, std::abs(x));
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::abs(a[i] - b[i]) <= Tolerance * scale))
      return ::testing::AssertionFailure() << "component " << i << ": " << a[i] << " against "
                                           << b[i] << " (scale " << scale << ")";
  return ::testing::AssertionSuccess();
}

// Random inputs, the same on every run.
class Inputs {
 public:
  float Number(float low = -10.0f, float high = 10.0f) {
    return std::uniform_real_distribution<float>(low, high)(engine_);
  }
  float Angle() { return Number(-3.1f, 3.1f); }
  maths::Vector2 Vector2() { return {Number(), Number()}; }
  maths::Vector3 Vector3() { return {Number(), Number(), Number()}; }
  maths::Vector4 Vector4() { return {Number(), Number(), Number(), Number()}; }
  maths::Vector3 Direction() {
    return maths::Normalize(maths::Vector3{Number(), Number(), Number()});
  }
  maths::Quaternion Rotation() {
    const maths::Vector3 axis = Direction();
    return maths::QuaternionFromAxisAngle(axis, Angle());
  }
  // Every element random: well away from singular for these sizes in practice, and the
  // comparisons that need an inverse use WellConditioned.
  maths::Matrix General() {
    maths::Matrix m;
    for (auto& row : m.m)
      for (float& x : row) x = Number(-2.0f, 2.0f);
    return m;
  }
  // A rotation, a scale between 0.5 and 2 per axis and a translation, with a random fourth
  // column perturbed off the affine one.
  maths::Matrix WellConditioned() {
    maths::Matrix m = maths::Multiply(
        maths::Multiply(maths::Scaling(Number(0.5f, 2.0f), Number(0.5f, 2.0f), Number(0.5f, 2.0f)),
                        maths::RotationQuaternion(Rotation())),
        maths::Translation(Number(), Number(), Number()));
    for (int r = 0; r < 3; ++r) m.m[r][3] = Number(-0.02f, 0.02f);
    return m;
  }

 private:
  std::mt19937 engine_{20240611};
};

inline constexpr int Cases = 200;  // random cases per comparison

}  // namespace vanta::test
