// View and projection builders against GLM's left- and right-handed, depth 0..1 forms.
#include "tests/maths/glm_oracle.h"

namespace vanta::test {
namespace {

TEST(CameraBuilders, LookAtAgreesWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const maths::Vector3 eye = in.Vector3(), at = in.Vector3(), up = in.Direction();
    EXPECT_TRUE(
        Agrees(maths::LookAtLH(eye, at, up), glm::lookAtLH(ToGlm(eye), ToGlm(at), ToGlm(up))));
    EXPECT_TRUE(
        Agrees(maths::LookAtRH(eye, at, up), glm::lookAtRH(ToGlm(eye), ToGlm(at), ToGlm(up))));
  }
}

TEST(CameraBuilders, ProjectionsAgreeWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const double fov = in.Number(0.2f, 3.0f), aspect = in.Number(0.3f, 3.0f);
    const double zn = in.Number(0.01f, 10.0f), zf = zn + in.Number(1.0f, 1000.0f);
    const double w = in.Number(0.1f, 20.0f), h = in.Number(0.1f, 20.0f);
    const double l = in.Number(), b = in.Number();
    const double r = l + in.Number(0.1f, 20.0f), t = b + in.Number(0.1f, 20.0f);
    const float fn = float(zn), ff = float(zf);

    EXPECT_TRUE(Agrees(maths::PerspectiveFovLH(float(fov), float(aspect), fn, ff),
                       glm::perspectiveLH_ZO(fov, aspect, zn, zf)));
    EXPECT_TRUE(Agrees(maths::PerspectiveFovRH(float(fov), float(aspect), fn, ff),
                       glm::perspectiveRH_ZO(fov, aspect, zn, zf)));
    EXPECT_TRUE(Agrees(maths::PerspectiveLH(float(w), float(h), fn, ff),
                       glm::frustumLH_ZO(-w / 2, w / 2, -h / 2, h / 2, zn, zf)));
    EXPECT_TRUE(Agrees(maths::PerspectiveRH(float(w), float(h), fn, ff),
                       glm::frustumRH_ZO(-w / 2, w / 2, -h / 2, h / 2, zn, zf)));
    EXPECT_TRUE(Agrees(maths::OrthoLH(float(w), float(h), fn, ff),
                       glm::orthoLH_ZO(-w / 2, w / 2, -h / 2, h / 2, zn, zf)));
    EXPECT_TRUE(Agrees(maths::OrthoRH(float(w), float(h), fn, ff),
                       glm::orthoRH_ZO(-w / 2, w / 2, -h / 2, h / 2, zn, zf)));
    EXPECT_TRUE(Agrees(maths::OrthoOffCenterLH(float(l), float(r), float(b), float(t), fn, ff),
                       glm::orthoLH_ZO(l, r, b, t, zn, zf)));
    EXPECT_TRUE(Agrees(maths::OrthoOffCenterRH(float(l), float(r), float(b), float(t), fn, ff),
                       glm::orthoRH_ZO(l, r, b, t, zn, zf)));
  }
}

// The layout the rest of the engine relies on, element by element.
TEST(CameraBuilders, PerspectiveFovLHHasTheDirect3DLayout) {
  const float fov = 1.0f, aspect = 1.5f, zn = 2.0f, zf = 50.0f;
  const maths::Matrix m = maths::PerspectiveFovLH(fov, aspect, zn, zf);
  const float ys = 1.0f / std::tan(fov / 2);
  EXPECT_FLOAT_EQ(m.m[0][0], ys / aspect);
  EXPECT_FLOAT_EQ(m.m[1][1], ys);
  EXPECT_FLOAT_EQ(m.m[2][2], zf / (zf - zn));
  EXPECT_EQ(m.m[2][3], 1.0f);
  EXPECT_FLOAT_EQ(m.m[3][2], -zn * zf / (zf - zn));
  EXPECT_EQ(m.m[3][3], 0.0f);
  // The near plane lands on depth 0 and the far plane on depth 1.
  EXPECT_NEAR(maths::TransformCoord(maths::Vector3{0, 0, zn}, m).z, 0.0f, 1e-6f);
  EXPECT_NEAR(maths::TransformCoord(maths::Vector3{0, 0, zf}, m).z, 1.0f, 1e-6f);
}

// Centred orthographic matrices have +0 offsets, so they compare bit for bit with matrices
// built element by element.
TEST(CameraBuilders, CentredOrthoHasPositiveZeroOffsets) {
  const maths::Matrix m = maths::OrthoLH(4, 2, 1, 3);
  EXPECT_FALSE(std::signbit(m.m[3][0]));
  EXPECT_FALSE(std::signbit(m.m[3][1]));
}

}  // namespace
}  // namespace vanta::test
