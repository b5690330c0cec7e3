// Picking through a camera placed by the test: the ray through a pixel, computed here from the
// field of view, meets the nearest shown object in the range; pick screen follows the same ray.
#include "tests/collision/collision_fixture.h"

namespace vanta::test {
namespace {

constexpr float Tolerance = 1e-3f;
constexpr float Fov = 1.0f;  // radians

class PickTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    TestCameras::Connect();
    TestCameras::Aim({0, 0, -10}, Fov, 640, 480);
  }
  // The direction of the ray through pixel (x, y), from the camera's field of view.
  static maths::Vector3 RayThrough(int x, int y) {
    const float h = std::tan(Fov / 2);
    return {(static_cast<float>(x) - 320) / 320 * h * 640 / 480,
            (240 - static_cast<float>(y)) / 240 * h, 1};
  }
};

TEST_F(PickTest, TheNearestShownObjectInTheRangeIsPicked) {
  MakeObjectBox(1, 2, 2, 2);  // front face at z = -1
  MakeObjectBox(2, 2, 2, 2);
  PositionObject(2, 0, 0, -3);  // front face at z = -4
  MakeObjectBox(3, 2, 2, 2);
  PositionObject(3, 30, 0, 0);

  EXPECT_EQ(PickObject(320, 240, 1, 3), 2);
  EXPECT_NEAR(GetPickDistance(), 6, Tolerance);
  ExpectNear({GetPickVectorX(), GetPickVectorY(), GetPickVectorZ()}, {0, 0, 6}, Tolerance);
  EXPECT_EQ(PickObject(320, 240, 1, 1), 1);
  EXPECT_NEAR(GetPickDistance(), 9, Tolerance);
  HideObject(1);
  EXPECT_EQ(PickObject(320, 240, 1, 1), 0);
  EXPECT_EQ(GetPickObject(), 1);  // a miss leaves the last pick
  EXPECT_EQ(PickObject(320, 240, 3, 1), 0);
  EXPECT_EQ(GetPickObject(), 1);

  // Off centre the ray slants: it meets the face z = -4 where its z has grown by 6.
  const maths::Vector3 d = RayThrough(360, 220);
  EXPECT_EQ(PickObject(360, 220, 2, 2), 2);
  EXPECT_NEAR(GetPickDistance(), 6 * maths::Length(d) / d.z, Tolerance);
  ExpectNear({GetPickVectorX(), GetPickVectorY(), GetPickVectorZ()}, d * (6 / d.z), Tolerance);
  EXPECT_EQ(PickObject(0, 0, 1, 3), 0);  // the corner ray passes every box
}

TEST_F(PickTest, PickScreenFollowsTheRayToADistance) {
  const maths::Vector3 d = maths::Normalize(RayThrough(100, 400));
  PickScreen(100, 400, 25);
  EXPECT_EQ(GetPickObject(), 0);
  EXPECT_EQ(GetPickDistance(), 25);
  ExpectNear({GetPickVectorX(), GetPickVectorY(), GetPickVectorZ()}, d * 25, Tolerance);
}

TEST_F(PickTest, WithoutACameraModuleTheIdentityCameraLooksDownZ) {
  collision::ConnectCameras({});
  GetCoreData()->ScreenWidth = 640;
  GetCoreData()->ScreenHeight = 480;
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 5);
  EXPECT_EQ(PickObject(320, 240, 1, 1), 1);
  EXPECT_NEAR(GetPickDistance(), 4, Tolerance);
  // A viewport without a centre pixel has no ray.
  GetCoreData()->ScreenWidth = 1;
  EXPECT_EQ(PickObject(0, 240, 1, 1), 0);
}

}  // namespace
}  // namespace vanta::test
