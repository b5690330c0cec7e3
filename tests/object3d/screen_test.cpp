// Where objects show on the screen, with the engine open: their world position through the
// view and projection of camera 0 and the screen's viewport.
#include "tests/core/open_engine_test.h"

namespace vanta::test {
namespace {

using ScreenTest = OpenEngineTest;

TEST_F(ScreenTest, ObjectsProjectThroughTheDevicesCamera) {
  // Camera 0 at the origin looking along +z with a 90-degree view, 1 ... 100.
  AutoCameraOff();
  SetCameraFov(90);
  SetCameraRange(1, 100);

  struct Case {
    float x, y, z;
    int inScreen, screenX, screenY;
  };
  // At distance 10 the half view spans 10 up and 13.33 across.
  const Case cases[] = {{0, 0, 10, 1, 320, 240},  {5, 5, 10, 1, 440, 120},  {-13, 0, 10, 1, 8, 240},
                        {20, 0, 10, 0, 800, 240}, {0, 0, -10, 0, 320, 240},  // behind the camera
                        {0, 0, 200, 0, 320, 240}};                           // past the far plane
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(id);
    MakeObjectSphere(id, 1);
    PositionObject(id, c.x, c.y, c.z);
    EXPECT_EQ(ObjectInScreen(id), c.inScreen);
    EXPECT_NEAR(ObjectScreenX(id), c.screenX, 1);
    EXPECT_NEAR(ObjectScreenY(id), c.screenY, 1);
    ++id;
  }
  EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace vanta::test
