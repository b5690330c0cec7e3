// Cameras seen on the screen and through their getters.
#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

using CameraTest = SceneTest;

TEST_F(CameraTest, FirstObjectPlacesTheCameraInFrontOfIt) {
  MakeObjectSphere(1, 20);  // set-up size 10: the camera goes to (0, 5, -30)
  EXPECT_FLOAT_EQ(CameraPositionX(), 0);
  EXPECT_FLOAT_EQ(CameraPositionY(), 5);
  EXPECT_FLOAT_EQ(CameraPositionZ(), -30);
  EXPECT_NEAR(CameraLookY() / CameraLookZ(), -5.0f / 30, 1e-4f);
  MakeObjectSphere(2, 1);  // size 0.5: z would be -1.5, and is kept at -2
  EXPECT_FLOAT_EQ(CameraPositionZ(), -2);
  AutoCameraOff();
  MakeObjectSphere(3, 100);
  EXPECT_FLOAT_EQ(CameraPositionZ(), -2);
  EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace vanta::test
