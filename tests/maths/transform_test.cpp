// Vectors through matrices, and projection to a viewport and back, against GLM.
#include "tests/maths/glm_oracle.h"

namespace vanta::test {
namespace {

using maths::Matrix;
using maths::Vector3;

TEST(Transforms, AgreeWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Matrix m = in.WellConditioned();
    const glm::dmat4 g = ToGlm(m);
    const Vector3 v3 = in.Vector3();
    const maths::Vector2 v2 = in.Vector2();
    const maths::Vector4 v4 = in.Vector4();

    const glm::dvec4 point = g * glm::dvec4(ToGlm(v3), 1.0);
    EXPECT_TRUE(Agrees(maths::TransformCoord(v3, m), glm::dvec3(point) / point.w));
    const glm::dvec4 flat = g * glm::dvec4(ToGlm(v2), 0.0, 1.0);
    EXPECT_TRUE(Agrees(maths::TransformCoord(v2, m), glm::dvec2(flat) / flat.w));
    EXPECT_TRUE(Agrees(maths::TransformNormal(v3, m), glm::dvec3(g * glm::dvec4(ToGlm(v3), 0.0))));
    EXPECT_TRUE(Agrees(maths::Transform(v4, m), g * ToGlm(v4)));
  }
}

// GLM's viewport counts y upward from the bottom and always maps depth onto 0..1; ours counts
// y downward from the top and maps depth onto minZ..maxZ.
glm::dvec3 GlmProject(const Vector3& point, const maths::Viewport& vp, const Matrix& projection,
                      const Matrix& view, const Matrix& world) {
  const glm::dvec4 rect(vp.x, vp.y, vp.width, vp.height);
  const glm::dvec3 p =
      glm::projectZO(ToGlm(point), ToGlm(view) * ToGlm(world), ToGlm(projection), rect);
  return {p.x, 2.0 * vp.y + vp.height - p.y, vp.minZ + p.z * (vp.maxZ - vp.minZ)};
}

struct Scene {
  Matrix projection, view, world;
};

Scene RandomScene(Inputs& in) {
  return {maths::PerspectiveFovLH(in.Number(0.5f, 2.0f), in.Number(0.5f, 2.0f), 1.0f, 100.0f),
          maths::LookAtLH({0, 0, -20}, {in.Number(-1, 1), in.Number(-1, 1), 0}, {0, 1, 0}),
          in.WellConditioned()};
}

TEST(Projection, AgreesWithGlm) {
  Inputs in;
  const maths::Viewport viewports[] = {{0, 0, 640, 480, 0.0f, 1.0f},
                                       {10, 20, 320, 200, 0.25f, 0.75f}};
  for (const maths::Viewport& vp : viewports) {
    for (int i = 0; i < Cases; ++i) {
      const Scene s = RandomScene(in);
      const Vector3 point{in.Number(-2, 2), in.Number(-2, 2), in.Number(-2, 2)};
      const Vector3 screen = maths::Project(point, vp, s.projection, s.view, s.world);
      EXPECT_TRUE(Agrees(screen, GlmProject(point, vp, s.projection, s.view, s.world)));

      Vector3 back;
      ASSERT_TRUE(maths::Unproject(back, screen, vp, s.projection, s.view, s.world));
      const glm::dvec4 rect(vp.x, vp.y, vp.width, vp.height);
      const glm::dvec3 glmScreen(screen.x, 2.0 * vp.y + vp.height - screen.y,
                                 (screen.z - vp.minZ) / (vp.maxZ - vp.minZ));
      const glm::dvec3 expected =
          glm::unProjectZO(glmScreen, ToGlm(s.view) * ToGlm(s.world), ToGlm(s.projection), rect);
      // Depth near 1 loses digits in single precision: compare to the scene's size.
      EXPECT_LT(glm::length(ToGlm(back) - expected), 1e-3 * std::max(1.0, glm::length(expected)));
      EXPECT_LT(glm::length(ToGlm(back) - ToGlm(point)), 1e-3);
    }
  }
}

TEST(Projection, CentreOfTheViewMapsToTheViewportCentre) {
  const maths::Viewport vp{100, 50, 200, 100, 0.0f, 1.0f};
  const Matrix projection = maths::PerspectiveFovLH(1.0f, 2.0f, 1.0f, 10.0f);
  const Vector3 screen =
      maths::Project({0, 0, 5}, vp, projection, maths::Identity(), maths::Identity());
  EXPECT_FLOAT_EQ(screen.x, 200.0f);
  EXPECT_FLOAT_EQ(screen.y, 100.0f);
  // Up in the world is up on the screen: a smaller y.
  EXPECT_LT(maths::Project({0, 1, 5}, vp, projection, maths::Identity(), maths::Identity()).y,
            100.0f);
}

TEST(Projection, UnprojectWorksInPlaceAndFailsForASingularTransform) {
  const maths::Viewport vp{0, 0, 640, 480, 0.0f, 1.0f};
  const Matrix projection = maths::PerspectiveFovLH(1.0f, 4.0f / 3.0f, 1.0f, 100.0f);
  const Vector3 point{1, 2, 10};
  Vector3 v = maths::Project(point, vp, projection, maths::Identity(), maths::Identity());
  ASSERT_TRUE(maths::Unproject(v, v, vp, projection, maths::Identity(), maths::Identity()));
  EXPECT_LT(glm::length(ToGlm(v) - ToGlm(point)), 1e-3);

  Vector3 untouched{7, 8, 9};
  EXPECT_FALSE(maths::Unproject(untouched, point, vp, projection, maths::Scaling(1, 1, 0),
                                maths::Identity()));
  EXPECT_EQ(untouched, (Vector3{7, 8, 9}));
}

}  // namespace
}  // namespace vanta::test
