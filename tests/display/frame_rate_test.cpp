// ScreenFrameRate counts the scenes begun and averages them over at least a second.
#include <gtest/gtest.h>

#include "engine/display/frame_rate.h"
#include "platform/win/win.h"
#include "vanta/display.h"

namespace vanta::test {
namespace {

TEST(ScreenFrameRate, AveragesTheFramesOfTheLastFullSecond) {
  EXPECT_EQ(ScreenFrameRate(), 0.0f);  // nothing drawn yet
  const double start = win::HighResolutionSeconds();
  int frames = 0;
  float rate = 0;
  while (rate == 0 && win::HighResolutionSeconds() - start < 5.0) {
    display::NoteFrameBegun();
    rate = ScreenFrameRate();
    ++frames;
    win::SleepMilliseconds(10);
  }
  const double elapsed = win::HighResolutionSeconds() - start;
  ASSERT_GT(rate, 0.0f);
  EXPECT_GT(elapsed, 1.0);
  EXPECT_NEAR(rate, frames / elapsed, frames / elapsed * 0.1);
  // Calls without a new frame in between count nothing and keep the rate.
  EXPECT_EQ(ScreenFrameRate(), rate);
}

}  // namespace
}  // namespace vanta::test
