// The window layout: styles and frames, size, position and show state, the title, full-screen
// and windowed operation, and the external-window settings.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/display/display_state.h"
#include "engine/display/window_layout.h"
#include "tests/display/display_fixture.h"

namespace vanta::test {
namespace {

TEST_F(DisplayTest, LayoutStylesSetStyleAndFrameFromTheMeasuredFrame) {
  // A host's window, smaller than the screen by what the display measures as its frame.
  win::RegisterWindowClass("host", win::DefWindowProc);
  // The host window is 600x450 and the fixture opens at 640x480, so the stored frame of 40 by 30
  // is exactly the difference between the two.
  win::Window host = win::CreateWindow("host", "Host", win::WS_OVERLAPPEDWINDOW, 0, 0, 600, 450);
  ASSERT_NE(host, nullptr);
  GetCoreData()->WindowHandle = host;
  Open();
  const display::WindowLayout& layout = display::Layout();
  ASSERT_EQ(layout.storedBorderWidth, 40);
  ASSERT_EQ(layout.storedBorderHeight, 30);

  struct Case {
    int style, caption;
    std::uint32_t windowStyle;
    int borderWidth, borderHeight;
  };
  // With caption 1 the border is 38 by 28 in every case. With caption 0, only style 1 keeps the
  // stored 40 by 30; the others get no border. Style 1 is also the only style without the
  // 0x80000000 bit.
  const Case cases[] = {
      {1, 0, 0x00CF0000u, 40, 30}, {1, 1, 0x00CF0000u, 38, 28}, {2, 1, 0x80CD0000u, 38, 28},
      {2, 0, 0x80CD0000u, 0, 0},   {3, 0, 0x80CB0000u, 0, 0},   {4, 0, 0x80CE0000u, 0, 0},
      {4, 1, 0x80CE0000u, 38, 28}, {7, 0, 0x80000000u, 0, 0},   {0, 1, 0x80C00000u, 38, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.style << " caption " << c.caption);
    SetWindowLayout(c.style, c.caption, 0);
    EXPECT_EQ(layout.style, c.windowStyle);
    EXPECT_EQ(layout.borderWidth, c.borderWidth);
    EXPECT_EQ(layout.borderHeight, c.borderHeight);
    // The client area grows by the border: for style 1 without a caption it is 640 + 40 = 680 wide
    // and 480 + 30 = 510 high.
    EXPECT_EQ(Client().right, 640 + c.borderWidth);
    EXPECT_EQ(Client().bottom, 480 + c.borderHeight);
  }
}

TEST_F(DisplayTest, SizePositionAndShowStateReachTheWindow) {
  Open();
  SetWindowSize(320, 240);
  EXPECT_EQ(Client().right, 320);
  EXPECT_EQ(Client().bottom, 240);
  SetWindowPosition(15, 25);
  int x = 0, y = 0;
  win::GetWindowPosition(core::MainWindow(), x, y);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 25);
  WindowHide();
  EXPECT_FALSE(win::IsWindowVisible(core::MainWindow()));
  WindowShow();
  EXPECT_TRUE(win::IsWindowVisible(core::MainWindow()));

  // A window hosted by a parent is left alone.
  GetCoreData()->ParentWindow = 7;
  SetWindowSize(200, 100);
  WindowHide();
  // Still 320 wide and still visible: neither call reached the window.
  EXPECT_EQ(Client().right, 320);
  EXPECT_TRUE(win::IsWindowVisible(core::MainWindow()));
  GetCoreData()->ParentWindow = 0;
}

TEST_F(DisplayTest, MaximiseToScreenCoversTheDesktopOnceFromTheNormalStyle) {
  Open();
  MaximiseToScreen();
  EXPECT_EQ(Client().right, win::DesktopWidth());
  EXPECT_EQ(Client().bottom, win::DesktopHeight());
  // After maximising, the layout's style is 0x800A0000, which is no longer the normal style that
  // MaximiseToScreen needs.
  EXPECT_EQ(display::Layout().style, 0x800A0000u);
  SetWindowSize(320, 240);
  MaximiseToScreen();  // no longer the normal style: nothing changes
  EXPECT_EQ(Client().right, 320);
}

TEST_F(DisplayTest, TitlesAreKeptToTwoHundredFiftyFiveCharacters) {
  Open();
  // Of the 300 characters, only the first 255 are kept.
  const std::string title(300, 'T');
  SetWindowTitle(title.c_str());
  EXPECT_EQ(win::GetWindowText(core::MainWindow()), title.substr(0, 255));
  // WindowExists finds the window by its title, which has been cut to 255 characters.
  EXPECT_EQ(WindowExists(title.substr(0, 255).c_str()), 1);
  EXPECT_EQ(WindowExists("No such window"), 0);
  SetWindowSize(400, 300);  // the layout applies the kept title again
  EXPECT_EQ(win::GetWindowText(core::MainWindow()), title.substr(0, 255));
}

TEST_F(DisplayTest, FullScreenAndBackToAWindow) {
  Open();
  SetWindowOff();
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(IsWindowed(), 0);
  // Full screen sets WindowMode to 3 and windowed to 0 while keeping the 640-wide back buffer.
  // SetWindowOn returns WindowMode to 1.
  EXPECT_EQ(GetCoreData()->WindowMode, 3);
  EXPECT_EQ(GetScreenWidth(), 640);
  EXPECT_EQ(BackBufferDesc().width, 640u);
  SetWindowOn();
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(IsWindowed(), 1);
  EXPECT_EQ(GetCoreData()->WindowMode, 1);
  EXPECT_EQ(Client().right, 640);
  EXPECT_EQ(Client().bottom, 480);
  // 0x00CF0000 is the same style that style 1 produces in the layout test.
  EXPECT_EQ(display::Layout().style, 0x00CF0000u);
}

TEST_F(DisplayTest, OverrideHWNDRefusesANullWindow) {
  Open();
  // A null handle only shows a message.
  OverrideHWND(nullptr);
  EXPECT_EQ(Shown().text, "Invalid window handle passed to OverrideHWND");
}

TEST_F(DisplayTest, GammaRampsWrapAtSixteenBits) {
  Open();
  int red = 0, green = 0, blue = 0;
  GetGamma(&red, &green, &blue);
  EXPECT_EQ(red, 255);
  // Values above 255 are accepted and read back unchanged.
  SetGamma(255, 128, 300);
  GetGamma(&red, &green, &blue);
  EXPECT_EQ(red, 255);
  EXPECT_EQ(green, 128);
  EXPECT_EQ(blue, 300);
  gpu::GammaRamp ramp;
  display::GetDevice()->GetGammaRamp(ramp);
  // Each ramp entry is its index times the channel's value: red 255 * 255 = 65025, green 2 * 128 =
  // 256, and blue 255 * 300 = 76500, which wraps to 76500 - 65536 = 10964.
  EXPECT_EQ(ramp.red[255], 65025);
  EXPECT_EQ(ramp.green[2], 256);
  EXPECT_EQ(ramp.blue[255], (255 * 300) % 65536);

  // A single null pointer, here green's, is enough to get the message.
  GetGamma(&red, nullptr, &blue);
  EXPECT_EQ(Shown().text, "Invalid pointers passed to GetGamma");
}

TEST_F(DisplayTest, ExternalWindowNamesComeFromTheProgramsSettingsFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("vanta-display-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  // Both program names lead to host.ini. The section and key are written with other case and extra
  // spaces, and the value with spaces around it, yet the test expects "Host Editor". The "Main
  // Window" key under [Other] must not be read.
  std::ofstream(folder / "host.ini") << "; written by the host\n"
                                        "[Other]\nMain Window=Wrong\n"
                                        "[ external ]\n  main window = Host Editor  \n"
                                        "Child Window=View\n";
  for (const char* program : {"host.exe", "host"}) {
    SCOPED_TRACE(program);
    std::string path = (folder / program).string();
    // Modules are wired again on each pass, since every pass ends with CloseEngine; path outlives
    // Open within the pass.
    WireModules();
    GetCoreData()->ProgramPath = path.data();
    Open();
    EXPECT_EQ(display::Layout().mainWindowName, "Host Editor");
    EXPECT_EQ(display::Layout().childWindowName, "View");
    // No child window named View exists, so the device window stays the main window.
    EXPECT_EQ(display::State().deviceWindow, core::MainWindow());  // no child to move into
    CloseEngine();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vanta::test
