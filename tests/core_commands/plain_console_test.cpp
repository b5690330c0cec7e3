// The console without a display: white text on black in the window's own picture, scrolled
// when a line passes the bottom, shown by the paint handler.
#include <gtest/gtest.h>

#include "engine/core/core_state.h"
#include "engine/core/main_window.h"
#include "engine/core/module_table.h"
#include "vanta/vanta.h"

namespace vanta::test {
namespace {

class PlainConsoleTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;
  void SetUp() override {
    WireModules();
    core::Modules().display = core::DisplayEntries{};  // run without a display
    SetErrorSlot(&slot);
    ASSERT_EQ(OpenEngine(1, 320, 240, 32, nullptr, ""), 0);
    ASSERT_FALSE(core::State().displayRunning);
  }
  void TearDown() override { CloseEngine(); }

  // The window as the paint handler left it after the pending paint.
  static std::vector<std::uint32_t> Window(int& width, int& height) {
    win::UpdateWindow(core::MainWindow());
    return win::ReadWindowSurfaceForTesting(core::MainWindow(), width, height);
  }
  static int WhiteRows(const std::vector<std::uint32_t>& pixels, int width, int top, int bottom) {
    int rows = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x)
        if ((pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) == 0xFFFFFF) {
          ++rows;
          break;
        }
    return rows;
  }
};

TEST_F(PlainConsoleTest, PrintedTextShowsWhiteOnBlackInTheWindow) {
  PrintText("Hello");
  const int lineHeight = GetCoreData()->TextCursorY;
  EXPECT_GT(lineHeight, 8);
  int width = 0, height = 0;
  const auto pixels = Window(width, height);
  ASSERT_EQ(width, 320);
  EXPECT_GT(WhiteRows(pixels, width, 0, lineHeight), lineHeight / 3);
  EXPECT_EQ(WhiteRows(pixels, width, lineHeight, height), 0);
}

TEST_F(PlainConsoleTest, PrintingPastTheBottomScrollsAndKeepsTheCursorOnTheLastLine) {
  PrintText("first");
  const int h = GetCoreData()->TextCursorY;
  for (int i = 0; i < 60; ++i) PrintText("#####");
  EXPECT_EQ(GetCoreData()->TextCursorY, 240 - h);
  int width = 0, height = 0;
  const auto pixels = Window(width, height);
  // The last printed line sits just above the empty bottom line.
  EXPECT_GT(WhiteRows(pixels, width, 240 - 2 * h, 240 - h), h / 3);
  EXPECT_EQ(WhiteRows(pixels, width, 240 - h, 240), 0);
  ClearConsole();
  EXPECT_EQ(WhiteRows(Window(width, height), width, 0, 240), 0);
}

}  // namespace
}  // namespace vanta::test
