// Matrix products, inverse and the rotation, scaling, translation and reflection builders
// against GLM.
#include "tests/maths/glm_oracle.h"

namespace vanta::test {
namespace {

using maths::Matrix;

TEST(MatrixArithmetic, AgreesWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Matrix a = in.General(), b = in.General();
    const float s = in.Number();
    const glm::dmat4 ga = ToGlm(a), gb = ToGlm(b);
    EXPECT_TRUE(Agrees(maths::Multiply(a, b), gb * ga));  // a first: a * b here, b * a there
    EXPECT_TRUE(Agrees(maths::Transpose(a), glm::transpose(ga)));
    EXPECT_TRUE(Agrees(a + b, ga + gb));
    EXPECT_TRUE(Agrees(a - b, ga - gb));
    EXPECT_TRUE(Agrees(a * s, ga * static_cast<double>(s)));
    double rowLengths = 1;  // bounds the determinant's terms
    for (int r = 0; r < 4; ++r) rowLengths *= glm::length(ga[r]);
    EXPECT_TRUE(Agrees(maths::Determinant(a), glm::determinant(ga), rowLengths));
  }
}

TEST(MatrixInverse, AgreesWithGlmAndReturnsTheDeterminant) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Matrix m = in.WellConditioned();
    Matrix inverse;
    float determinant = 0;
    ASSERT_TRUE(maths::Inverse(inverse, m, &determinant));
    EXPECT_TRUE(Agrees(inverse, glm::inverse(ToGlm(m))));
    EXPECT_TRUE(Agrees(determinant, glm::determinant(ToGlm(m))));
  }
}

TEST(MatrixInverse, WorksInPlace) {
  Inputs in;
  const Matrix m = in.WellConditioned();
  Matrix result = m;
  ASSERT_TRUE(maths::Inverse(result, result));
  EXPECT_TRUE(Agrees(result, glm::inverse(ToGlm(m))));
}

TEST(MatrixInverse, OfASingularMatrixFailsAndLeavesTheResultAlone) {
  Matrix singular = maths::Scaling(2, 3, 4);
  singular.m[2][0] = 4;  // row 2 = 2 * row 0 ...
  singular.m[2][2] = 0;  // ... exactly
  const Matrix cases[] = {Matrix{}, maths::Scaling(1, 0, 1), singular};
  for (const Matrix& m : cases) {
    Matrix result = maths::Translation(7, 8, 9);
    float determinant = 1;
    EXPECT_FALSE(maths::Inverse(result, m, &determinant));
    EXPECT_EQ(determinant, 0.0f);
    EXPECT_TRUE(Agrees(result, maths::Translation(7, 8, 9)));
  }
}

TEST(MatrixBuilders, AgreeWithGlm) {
  Inputs in;
  const glm::dmat4 one(1.0);
  for (int i = 0; i < Cases; ++i) {
    const float angle = in.Angle(), x = in.Number(), y = in.Number(), z = in.Number();
    const maths::Vector3 axis = in.Vector3();  // not unit length: the builder normalises it
    EXPECT_TRUE(Agrees(maths::RotationX(angle), glm::rotate(one, double(angle), {1, 0, 0})));
    EXPECT_TRUE(Agrees(maths::RotationY(angle), glm::rotate(one, double(angle), {0, 1, 0})));
    EXPECT_TRUE(Agrees(maths::RotationZ(angle), glm::rotate(one, double(angle), {0, 0, 1})));
    EXPECT_TRUE(
        Agrees(maths::RotationAxis(axis, angle), glm::rotate(one, double(angle), ToGlm(axis))));
    EXPECT_TRUE(Agrees(maths::Scaling(x, y, z), glm::scale(one, {x, y, z})));
    EXPECT_TRUE(Agrees(maths::Translation(x, y, z), glm::translate(one, {x, y, z})));

    const maths::Quaternion q = in.Rotation();
    EXPECT_TRUE(Agrees(maths::RotationQuaternion(q), glm::mat4_cast(ToGlm(q))));
  }
}

// Roll about Z first, then pitch about X, then yaw about Y.
TEST(MatrixBuilders, YawPitchRollAgreesWithGlm) {
  Inputs in;
  const glm::dmat4 one(1.0);
  for (int i = 0; i < Cases; ++i) {
    const double yaw = in.Angle(), pitch = in.Angle(), roll = in.Angle();
    const glm::dmat4 expected = glm::rotate(one, yaw, {0, 1, 0}) *
                                glm::rotate(one, pitch, {1, 0, 0}) *
                                glm::rotate(one, roll, {0, 0, 1});
    const Matrix ours = maths::RotationYawPitchRoll(float(yaw), float(pitch), float(roll));
    EXPECT_TRUE(Agrees(ours, expected));
    EXPECT_TRUE(Agrees(ours, glm::yawPitchRoll(yaw, pitch, roll)));
  }
}

TEST(MatrixBuilders, RotationXTurnsYTowardZ) {
  const float angle = 0.5f;
  const Matrix m = maths::RotationX(angle);
  const float c = std::cos(angle), s = std::sin(angle);
  const Matrix expected{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
  EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
  EXPECT_TRUE(Agrees(maths::TransformCoord(maths::Vector3{0, 1, 0}, m), glm::dvec3(0, c, s)));
}

// The reflection maps every point to its mirror image p - 2 (n.p + d) n in the normalised plane.
TEST(MatrixBuilders, ReflectMirrorsPointsInThePlane) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const maths::Plane plane{in.Number(), in.Number(), in.Number(), in.Number()};
    const maths::Vector3 point = in.Vector3();
    const glm::dvec4 raw(plane.a, plane.b, plane.c, plane.d);
    const glm::dvec4 unit = raw / glm::length(glm::dvec3(raw));
    const glm::dvec3 n(unit), p = ToGlm(point);
    const glm::dvec3 mirrored = p - 2.0 * (glm::dot(n, p) + unit.w) * n;
    EXPECT_TRUE(Agrees(maths::TransformCoord(point, maths::Reflect(plane)), mirrored));
  }
}

TEST(Degrees, ConvertWithTheEngineFactors) {
  EXPECT_EQ(maths::Radians(1.0f), 0.017453292f);
  EXPECT_EQ(maths::Degrees(1.0f), 57.295776f);
  EXPECT_TRUE(Agrees(maths::Radians(180.0f), glm::pi<double>()));
  EXPECT_TRUE(Agrees(maths::Degrees(maths::Radians(90.0f)), 90.0));
}

}  // namespace
}  // namespace vanta::test
