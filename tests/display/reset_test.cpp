// Resetting the display: every module releases its device resources and recreates them, in the
// core's order, around a new device; the lost-device path gets there from presenting.
#include <string>
#include <vector>

#include "engine/core/module_table.h"
#include "platform/sys/library.h"
#include "tests/display/display_fixture.h"

namespace vanta::test {
namespace {

std::vector<std::string> refreshes;

template <ModuleId id>
void RecordRefresh(int mode) {
  // The screen surfaces are gone before the release and back before the recreation.
  const bool surfaces = GetCoreData()->BackBufferSurface != nullptr;
  refreshes.push_back(std::to_string(static_cast<int>(id)) + ":" + std::to_string(mode) +
                      (surfaces ? " with surfaces" : ""));
}

template <ModuleId... ids>
void InstallRecorders() {
  ((core::Modules()[ids].RefreshD3D = RecordRefresh<ids>), ...);
}

std::vector<std::string> Expected(std::initializer_list<ModuleId> order, int mode) {
  std::vector<std::string> lines;
  for (ModuleId id : order)
    lines.push_back(std::to_string(static_cast<int>(id)) + ":" + std::to_string(mode) +
                    (mode == 1 ? " with surfaces" : ""));
  return lines;
}

class ResetTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    using enum ModuleId;
    InstallRecorders<Text, Basic2D, Sprites, Image, Input, System, Memory, Bitmap, Video,
                     Multiplayer, Basic3D, Camera, Matrix, Light, Particles, Vectors, Sound, Music,
                     File, Ftp, World>();
    Open();
    refreshes.clear();
  }

  static std::vector<std::string> ResetOrder() {
    using enum ModuleId;
    std::vector<std::string> lines =
        Expected({Text, Basic2D, Sprites, Image, Input, System, Memory, Bitmap, Video, Multiplayer,
                  Basic3D, Camera, Matrix, Light, Particles, Vectors, Sound, Music},
                 0);
    for (const std::string& line :
         Expected({Text, Basic2D, Sprites, Image, Input, System, Memory, Bitmap, Video, Multiplayer,
                   Basic3D, Camera, Matrix, Light, Particles, Vectors, Sound, Music},
                  1))
      lines.push_back(line);
    return lines;
  }
};

TEST_F(ResetTest, ResetDisplayRefreshesEveryModuleInTheCoreOrder) {
  ResetDisplay(800, 600, 32);
  EXPECT_EQ(refreshes, ResetOrder());  // File, Ftp and World hold no device resources
  EXPECT_EQ(slot, 0);
  EXPECT_NE(display::GetDevice(), nullptr);
  EXPECT_EQ(BackBufferDesc().width, 800u);
  EXPECT_EQ(GetScreenWidth(), 800);
  EXPECT_EQ(IsWindowed(), 1);
}

TEST_F(ResetTest, ARefusedResetChangesNothing) {
  ResetDisplay(0, 600, 32);
  EXPECT_EQ(slot, 1501);
  EXPECT_TRUE(refreshes.empty());
  EXPECT_EQ(GetScreenWidth(), 640);
  EXPECT_NE(GetCoreData()->BackBufferSurface, nullptr);
}

TEST_F(ResetTest, ALostDeviceIsResetAtTheCurrentSizeFromPresenting) {
  display::GetDevice()->SimulateDeviceLoss();
  PresentScreen();  // lost, and not ready to be reset yet: nothing happens
  EXPECT_TRUE(refreshes.empty());
  PresentScreen();  // still lost, now ready for a reset
  EXPECT_EQ(refreshes, ResetOrder());
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(GetScreenWidth(), 640);
  EXPECT_EQ(BackBufferDesc().width, 640u);
}

TEST_F(ResetTest, ActivePluginsUpToTheFirstEmptySlotAreRefreshed) {
  void* plugin = sys::OpenLibrary(VANTA_REFRESH_PLUGIN);
  ASSERT_NE(plugin, nullptr);
  auto calls = reinterpret_cast<int* (*)()>(sys::LibrarySymbol(plugin, "RefreshCalls"))();
  CoreData::PluginTableRecord table{};
  table.handles[1] = plugin;  // active
  table.active[1] = 1;
  table.handles[2] = plugin;  // inactive: skipped
  table.handles[4] = plugin;  // after the empty slot 3: never consulted
  table.active[4] = 1;
  GetCoreData()->PluginTable = &table;

  ResetDisplay(640, 480, 32);
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 1);
  EXPECT_EQ(refreshes, ResetOrder());
  GetCoreData()->PluginTable = nullptr;
  sys::CloseLibrary(plugin);
}

}  // namespace
}  // namespace vanta::test
