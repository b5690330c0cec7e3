// Clearing the screen and reading it back through the locked back buffer.
#include "tests/display/display_fixture.h"

namespace vanta::test {
namespace {

TEST_F(DisplayTest, AClearedFrameReadsBackThroughTheLockedBackBuffer) {
  Open();
  EXPECT_EQ(BackbufferPointer(), static_cast<std::uintptr_t>(-1));
  EXPECT_EQ(BackbufferWidth(), -1);

  ClearDisplay(255, 0, 0);
  FastSync();  // a frame: the scene is presented and a new one begun
  LockBackbuffer();
  ASSERT_NE(BackbufferPointer(), static_cast<std::uintptr_t>(-1));
  EXPECT_EQ(BackbufferWidth(), 640);
  EXPECT_EQ(BackbufferHeight(), 480);
  EXPECT_EQ(BackbufferDepth(), 32);
  ASSERT_GE(BackbufferPitch(), 640 * 4);
  const auto* bytes = reinterpret_cast<const unsigned char*>(BackbufferPointer());
  for (const int y : {0, 240, 479}) {
    for (const int x : {0, 320, 639}) {
      const unsigned char* pixel = bytes + y * BackbufferPitch() + x * 4;
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      EXPECT_EQ(pixel[0], 0);    // blue
      EXPECT_EQ(pixel[1], 0);    // green
      EXPECT_EQ(pixel[2], 255);  // red
    }
  }

  LockBackbuffer();  // already locked: the same lock stays
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(BackbufferPointer()), bytes);
  UnlockBackbuffer();
  EXPECT_EQ(BackbufferPointer(), static_cast<std::uintptr_t>(-1));
  EXPECT_EQ(BackbufferPitch(), -1);
}

}  // namespace
}  // namespace vanta::test
