// Set-up failures: a keyboard that cannot be set up leaves the module without devices, shows
// one message, and every command answers 0 without touching a released device.
#include "engine/core/module_table.h"
#include "platform/win/win.h"
#include "tests/input/input_fixture.h"

namespace vanta::test {
namespace {

TEST_F(InputTest, AFailedKeyboardSetUpStopsTheRestAndCommandsAnswerZero) {
  CoreData broken = *GetCoreData();
  broken.WindowHandle = nullptr;  // no window to cooperate with
  const int shown = win::LastMessage().count;
  core::Modules()[ModuleId::Input].PassCoreData(&broken);
  EXPECT_EQ(win::LastMessage().count, shown + 1);
  EXPECT_EQ(win::LastMessage().text, "Failed to set cooperative level for keyboard in input library");

  PushKey(true, SDL_SCANCODE_SPACE);
  PushMouseButton(true, SDL_BUTTON_LEFT);
  EXPECT_EQ(SpaceKey(), 0);
  EXPECT_EQ(ScanCode(), 0);
  EXPECT_EQ(MouseClick(), 0);
  EXPECT_EQ(MouseMoveX(), 0);
  EXPECT_EQ(JoystickX(), 0);
  slot = 0;
  ForceUp(10);
  EXPECT_EQ(slot, 4101);
  SetControlDevice("");
  EXPECT_EQ(slot, 4001);
  EXPECT_EQ(win::LastMessage().count, shown + 1);
}

}  // namespace
}  // namespace vanta::test
