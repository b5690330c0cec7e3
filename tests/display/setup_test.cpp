// Setting up the display: the checks of a request with their numbers and messages, the mode
// that serves a request, and a new mode taking effect on the device and the window.
#include <algorithm>
#include <vector>

#include "platform/gpu/testing.h"
#include "tests/display/display_fixture.h"

namespace vanta::test {
namespace {

TEST_F(DisplayTest, OpeningTheEngineSetsUpAWindowedDeviceOnTheDesktopFormat) {
  Open();
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(GetScreenWidth(), 640);
  EXPECT_EQ(GetScreenHeight(), 480);
  EXPECT_EQ(GetScreenDepth(), 32);  // depth 0: the desktop's
  EXPECT_EQ(GetCoreData()->ScreenDepth, 32);
  EXPECT_EQ(IsWindowed(), 1);
  const gpu::SurfaceDesc desc = BackBufferDesc();
  // The windowed back buffer uses X8R8G8B8, a 32-bit format that matches the reported depth.
  EXPECT_EQ(desc.format, gpu::format::X8R8G8B8);
  EXPECT_EQ(desc.width, 640u);
  EXPECT_EQ(desc.height, 480u);
  EXPECT_EQ(Client().right, 640);
  EXPECT_EQ(Client().bottom, 480);
  EXPECT_NE(GetCoreData()->BackBufferSurface, nullptr);
  // After setup, drawing goes to the back buffer: CurrentSurface is the same pointer as
  // BackBufferSurface.
  EXPECT_EQ(GetCoreData()->CurrentSurface, GetCoreData()->BackBufferSurface);
}

// Each refused request returns 0, sets its own number in the error slot and shows exactly one
// message. The device and the 640 width from Open stay unchanged.
TEST_F(DisplayTest, RefusedRequestsRaiseTheirNumberAndLeaveTheDisplayAsItWas) {
  Open();
  gpu::Device* device = display::GetDevice();
  struct Case {
    int width, height, depth, windowed, vertexMode, lockable;
    int number;
    const char* message;
  };
  // Several numbers share one message. Depth 24 gives 1514 but depth 8 gives 1502, and an
  // unsupported size gives 1507 at 32 bits but 1505 at 16 bits.
  const Case cases[] = {
      {0, 480, 32, 1, 0, 0, 1501, "Invalid display resolution"},
      {640, 0, 32, 1, 0, 0, 1501, "Invalid display resolution"},
      {640, 480, 24, 1, 0, 0, 1514, "Invalid bit depth specified"},
      {640, 480, 8, 1, 0, 0, 1502, "Invalid bit depth specified"},
      {640, 480, 32, 2, 0, 0, 1503, "Invalid display mode specified"},
      {100000, 100000, 32, 1, 0, 0, 1507, "Display mode not supported"},
      {100000, 100000, 16, 1, 0, 0, 1505, "Display mode not supported"},
      {640, 480, 32, 1, 3, 0, 1508, "Unknown vertex processing mode"},
      {640, 480, 32, 1, 0, 2, 1509, "Invalid lockable flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The slot is cleared before each case, so a number left over from the previous case cannot
    // satisfy this case's check.
    slot = 0;
    const int before = Shown().count;
    EXPECT_EQ(vanta::Setup(c.width, c.height, c.depth, c.windowed, c.vertexMode, c.lockable), 0);
    EXPECT_EQ(slot, c.number);
    // The count rises by exactly one per refusal, so each refused request shows a single message.
    EXPECT_EQ(Shown().count, before + 1);
    EXPECT_EQ(Shown().text, c.message);
    EXPECT_EQ(display::GetDevice(), device);
    EXPECT_EQ(GetScreenWidth(), 640);
  }
}

TEST_F(DisplayTest, VertexModesSelectHardwareOrSoftwareProcessing) {
  Open();
  // Modes 0, 1, 2, 32 and 64 are all accepted while 3 is refused in the test above, so the
  // accepted values do not form a plain range.
  for (int mode : {0, 1, 2, 32, 64}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(vanta::Setup(640, 480, 32, 1, mode, 1), 1);
  }
  EXPECT_EQ(slot, 0);
}

TEST_F(DisplayTest, ASizeNoModeHasIsServedByTheFirstLargerMode) {
  Open();
  ListDisplayModes();
  const CoreData& d = *GetCoreData();
  ASSERT_GT(d.ResultListCount, 0);
  // The request: just below the first 32-bit mode listed, in a size no mode has.
  const std::int32_t* first = nullptr;
  for (int i = 0; i < d.ResultListCount && !first; ++i)
    if (d.ResultListEntries[i].values[2] == 32) first = d.ResultListEntries[i].values;
  ASSERT_NE(first, nullptr);
  // This request lies just below a real mode. If the first 32-bit mode is 640x480, the request is
  // 637x475, and CheckDisplayMode has to reject it before Setup is tried.
  const int width = first[0] - 3, height = first[1] - 5;
  ASSERT_EQ(CheckDisplayMode(width, height, 32), 0);

  ASSERT_EQ(vanta::Setup(width, height, 32, 1, 0, 1), 1);
  EXPECT_EQ(GetScreenWidth(), width);
  EXPECT_EQ(GetScreenHeight(), height);
  // The back buffer has the mode's size; the window shows the requested part.
  const gpu::SurfaceDesc desc = BackBufferDesc();
  // The back buffer is strictly larger than the request in both directions and is itself a listed
  // mode. The client area, though, has exactly the requested size.
  EXPECT_GT(static_cast<int>(desc.width), width);
  EXPECT_GT(static_cast<int>(desc.height), height);
  EXPECT_EQ(CheckDisplayMode(static_cast<int>(desc.width), static_cast<int>(desc.height), 32), 1);
  EXPECT_EQ(Client().right, width);
  EXPECT_EQ(Client().bottom, height);

  // Presenting shows the requested part only: what lies beyond it never reaches the window.
  ClearDisplay(0, 0, 255);
  // The two rectangles cover everything outside the requested part: the strip to its right, down
  // to the requested height, and the full-width band below it.
  const gpu::Rect beyond[] = {
      {width, 0, static_cast<std::int32_t>(desc.width), height},
      {0, height, static_cast<std::int32_t>(desc.width), static_cast<std::int32_t>(desc.height)}};
  // Only the strips are cleared to red; the requested part keeps the blue from ClearDisplay. Since
  // every shown pixel must be 0xFF0000FF, a single red pixel would mean that something beyond the
  // requested part reached the window.
  display::GetDevice()->Clear(2, beyond, gpu::clear::Target, 0xFFFF0000u, 1.0f, 0);
  PresentScreen();
  int shownWidth = 0, shownHeight = 0;
  const std::vector<std::uint32_t> shown =
      gpu::ReadWindowPixelsForTesting(display::GetDevice(), shownWidth, shownHeight);
  // The pixels read back from the window have the requested size, not the back buffer's.
  ASSERT_EQ(shownWidth, width);
  ASSERT_EQ(shownHeight, height);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFF0000FFu),
            static_cast<std::ptrdiff_t>(shown.size()));
}

TEST_F(DisplayTest, SetDisplayModeWindowedTakesEffectOnDeviceAndWindow) {
  Open();
  ASSERT_EQ(CheckDisplayMode(800, 600, 32), 1);
  const std::string caption = win::GetWindowText(core::MainWindow());
  ASSERT_EQ(SetDisplayModeWindowed(800, 600, 32, 1), 1);
  EXPECT_EQ(GetScreenWidth(), 800);
  EXPECT_EQ(GetScreenHeight(), 600);
  // The core data's WindowWidth follows the new mode as well.
  EXPECT_EQ(GetCoreData()->WindowWidth, 800);
  EXPECT_EQ(Client().right, 800);
  EXPECT_EQ(Client().bottom, 600);
  const gpu::SurfaceDesc desc = BackBufferDesc();
  EXPECT_EQ(desc.width, 800u);
  EXPECT_EQ(desc.height, 600u);
  EXPECT_NE(GetCoreData()->BackBufferSurface, nullptr);
  // Only a hosting editor is told to re-embed the window; the caption stays.
  EXPECT_EQ(win::GetWindowText(core::MainWindow()), caption);
}

TEST_F(DisplayTest, SetDisplayDebugOnlyShowsItsMessage) {
  Open();
  // The call returns 1 and leaves the error slot at 0; showing the message is its only visible
  // effect here.
  EXPECT_EQ(SetDisplayDebug(), 1);
  EXPECT_EQ(Shown().text, "SetDisplayDebug mode disabled");
  EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace vanta::test
