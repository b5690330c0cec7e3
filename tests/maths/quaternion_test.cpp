// Quaternions against GLM, and against the matrix builders they must agree with.
#include "tests/maths/glm_oracle.h"

namespace vanta::test {
namespace {

using maths::Quaternion;

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(const Quaternion& ours, const glm::dquat& theirs) {
  return glm::dot(ToGlm(ours), theirs) < 0 ? Agrees(ours, -theirs) : Agrees(ours, theirs);
}

TEST(Quaternions, AgreeWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Quaternion a{in.Number(), in.Number(), in.Number(), in.Number()};
    const Quaternion b{in.Number(), in.Number(), in.Number(), in.Number()};
    const glm::dquat ga = ToGlm(a), gb = ToGlm(b);
    EXPECT_TRUE(Agrees(maths::Multiply(a, b), gb * ga));  // a first
    EXPECT_TRUE(Agrees(maths::Normalize(a), glm::normalize(ga)));
    EXPECT_TRUE(Agrees(maths::Conjugate(a), glm::conjugate(ga)));
    EXPECT_TRUE(Agrees(maths::Inverse(a), glm::inverse(ga)));
    EXPECT_TRUE(Agrees(maths::Length(a), glm::length(ga)));
    EXPECT_TRUE(Agrees(maths::Dot(a, b), glm::dot(ga, gb),
                       glm::dot(abs(glm::dvec4(ga.x, ga.y, ga.z, ga.w)),
                                abs(glm::dvec4(gb.x, gb.y, gb.z, gb.w)))));

    const maths::Vector3 axis = in.Vector3();
    const float angle = in.Angle();
    EXPECT_TRUE(Agrees(maths::QuaternionFromAxisAngle(axis, angle),
                       glm::angleAxis(double(angle), glm::normalize(ToGlm(axis)))));
  }
}

TEST(Quaternions, ProductMatchesTheMatrixProduct) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Quaternion a = in.Rotation(), b = in.Rotation();
    EXPECT_TRUE(
        Agrees(maths::RotationQuaternion(maths::Multiply(a, b)),
               ToGlm(maths::Multiply(maths::RotationQuaternion(a), maths::RotationQuaternion(b)))));
  }
}

TEST(Quaternions, YawPitchRollAgreesWithGlmAndTheMatrixBuilder) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const float yaw = in.Angle(), pitch = in.Angle(), roll = in.Angle();
    const Quaternion q = maths::QuaternionFromYawPitchRoll(yaw, pitch, roll);
    const glm::dquat expected = glm::angleAxis(double(yaw), glm::dvec3(0, 1, 0)) *
                                glm::angleAxis(double(pitch), glm::dvec3(1, 0, 0)) *
                                glm::angleAxis(double(roll), glm::dvec3(0, 0, 1));
    EXPECT_TRUE(Agrees(q, expected));
    EXPECT_TRUE(
        Agrees(maths::RotationQuaternion(q), ToGlm(maths::RotationYawPitchRoll(yaw, pitch, roll))));
  }
}

// Random rotations and half turns about each axis, which take each branch of the conversion.
TEST(Quaternions, FromMatrixAgreesWithGlm) {
  Inputs in;
  std::vector<maths::Matrix> rotations = {maths::RotationX(3.1f), maths::RotationY(3.1f),
                                          maths::RotationZ(3.1f), maths::Identity()};
  for (int i = 0; i < Cases; ++i) rotations.push_back(maths::RotationQuaternion(in.Rotation()));
  for (const maths::Matrix& m : rotations)
    EXPECT_TRUE(SameRotation(maths::QuaternionFromMatrix(m), glm::quat_cast(ToGlm(m))));
}

TEST(Quaternions, SlerpAgreesWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Quaternion a = in.Rotation(), b = in.Rotation();
    const float t = in.Number(0, 1);
    EXPECT_TRUE(SameRotation(maths::Slerp(a, b, t), glm::slerp(ToGlm(a), ToGlm(b), double(t))));
  }
  // Nearly equal rotations blend linearly instead of dividing by a vanishing sine.
  const Quaternion a = maths::QuaternionFromAxisAngle({0, 1, 0}, 0.5f);
  const Quaternion b = maths::QuaternionFromAxisAngle({0, 1, 0}, 0.5001f);
  EXPECT_TRUE(
      Agrees(maths::Slerp(a, b, 0.5f), ToGlm(maths::QuaternionFromAxisAngle({0, 1, 0}, 0.50005f))));
}

TEST(Quaternions, ZeroNormalisesAndInvertsToZero) {
  const Quaternion zero{0, 0, 0, 0};
  EXPECT_TRUE(Agrees(maths::Normalize(zero), glm::dquat(0, 0, 0, 0)));
  EXPECT_TRUE(Agrees(maths::Inverse(zero), glm::dquat(0, 0, 0, 0)));
}

}  // namespace
}  // namespace vanta::test
