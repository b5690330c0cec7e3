// Where objects show on the screen, with the engine open: their world position through the
// view, projection and viewport the display's device holds.
#include <algorithm>

#include "engine/display/services.h"
#include "engine/shared/maths/maths.h"
#include "tests/core/open_engine_test.h"

namespace vanta::test {
namespace {

using ScreenTest = OpenEngineTest;

TEST_F(ScreenTest, ObjectsProjectThroughTheDevicesCamera) {
  gpu::Device* device = display::GetDevice();
  ASSERT_NE(device, nullptr);
  const maths::Matrix projection = maths::PerspectiveFovLH(3.1415927f / 2, 640.0f / 480, 1, 100);
  gpu::Matrix p;
  std::copy(&projection.m[0][0], &projection.m[0][0] + 16, &p.m[0][0]);
  device->SetTransform(gpu::ts::View, gpu::Matrix{});
  device->SetTransform(gpu::ts::Projection, p);
  device->SetViewport({0, 0, 640, 480, 0, 1});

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
