// Controller commands on an SDL virtual controller: axis scaling, rotations and sliders, hats,
// buttons, selection by name and the controller list.
#include <string>

#include "tests/input/input_fixture.h"
#include "tests/input/virtual_pad.h"

namespace vanta::test {
namespace {

constexpr char kPadName[] = "Vanta Test Pad";

// The pad is a member, so it is attached before SetUp opens the engine. The assertion stops the
// test before the engine opens if the virtual pad could not be created.
class JoystickTest : public InputTest {
 protected:
  VirtualPad pad{kPadName};
  void SetUp() override {
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    InputTest::SetUp();  // the engine selects the pad while it opens
  }
};

TEST_F(JoystickTest, AxesAreScaledToTheirRanges) {
  struct {
    Sint16 value;
    int axis;  // -1000 ... 1000
    int other;  // 0 ... 65535
  } const cases[] = {{-32768, -1000, 0}, {0, 0, 32768}, {16384, 500, 49152}, {32767, 1000, 65535}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // All eight axes get the same value. Eight readings follow them, while SliderC and SliderD
    // stay 0.
    for (int axis = 0; axis < 8; ++axis) pad.Axis(axis, c.value);
    EXPECT_EQ(JoystickX(), c.axis);
    EXPECT_EQ(JoystickY(), c.axis);
    EXPECT_EQ(JoystickZ(), c.axis);
    EXPECT_EQ(JoystickTwistX(), c.other);
    EXPECT_EQ(JoystickTwistY(), c.other);
    EXPECT_EQ(JoystickTwistZ(), c.other);
    EXPECT_EQ(JoystickSliderA(), c.other);
    EXPECT_EQ(JoystickSliderB(), c.other);
    EXPECT_EQ(JoystickSliderC(), 0);
    EXPECT_EQ(JoystickSliderD(), 0);
    // The direction readings are 1 only on the matching side of centre; all four read 0 at value
    // 0.
    EXPECT_EQ(JoystickLeft(), c.axis < 0 ? 1 : 0);
    EXPECT_EQ(JoystickRight(), c.axis > 0 ? 1 : 0);
    EXPECT_EQ(JoystickUp(), c.axis < 0 ? 1 : 0);
    EXPECT_EQ(JoystickDown(), c.axis > 0 ? 1 : 0);
  }
}

TEST_F(JoystickTest, HatsReadInHundredthsOfADegree) {
  struct {
    Uint8 hat;
    int angle;
  } const cases[] = {{SDL_HAT_CENTERED, -1},   {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},
                     {SDL_HAT_RIGHT, 9000},    {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000},
                     {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},  {SDL_HAT_LEFTUP, 31500}};
  for (const auto& c : cases) {
    // Hat 3 is the last of the pad's four. A centred hat reads −1, and so do the indexes −1 and 4,
    // outside 0…3.
    pad.Hat(3, c.hat);
    EXPECT_EQ(JoystickHatAngle(3), c.angle) << int(c.hat);
  }
  for (const int outside : {-1, 4}) EXPECT_EQ(JoystickHatAngle(outside), -1);
}

TEST_F(JoystickTest, ButtonsZeroToThirtyOneAreReadable) {
  // Forty buttons are pressed, but only 0…31 can be read. 32 and 39 read 0 even while held.
  for (int button = 0; button < 40; ++button) pad.Button(button, true);
  for (int button = 0; button < 32; ++button) EXPECT_EQ(JoystickButton(button), 1) << button;
  for (const int outside : {-1, 32, 39}) EXPECT_EQ(JoystickButton(outside), 0);
  EXPECT_EQ(JoystickFireA() + JoystickFireB() + JoystickFireC() + JoystickFireD(), 4);
  // Releasing button 2 clears FireC but leaves FireD held, so FireC answers for button 2 and FireD
  // for another button.
  pad.Button(2, false);
  EXPECT_EQ(JoystickFireC(), 0);
  EXPECT_EQ(JoystickFireD(), 1);
}

TEST_F(JoystickTest, SelectionByNameAndTheControllerList) {
  char* name = ControlDeviceName(nullptr);
  EXPECT_EQ(std::string(name), kPadName);
  ListControlDevices();
  const CoreData& d = *GetCoreData();
  ASSERT_EQ(d.ResultListCount, 1);
  EXPECT_EQ(d.ResultListValid, 1);
  EXPECT_EQ(std::string(d.ResultListEntries[0].text), kPadName);
  EXPECT_EQ(d.ResultListEntries[0].values[0], 0);  // no force feedback

  // Re-selecting the current pad raises nothing and keeps the hats readable.
  SetControlDevice(kPadName);
  EXPECT_EQ(slot, 0);
  pad.Hat(0, SDL_HAT_LEFT);
  EXPECT_EQ(JoystickHatAngle(0), 27000);

  // No controller of that name: error 4001, and every value reads 0.
  SetControlDevice("No Such Pad");
  EXPECT_EQ(slot, 4001);
  EXPECT_EQ(JoystickHatAngle(0), 0);
  // After a failed selection, moves on the real pad no longer reach the axis readings.
  pad.Axis(0, 32767);
  EXPECT_EQ(JoystickX(), 0);
  name = ControlDeviceName(name);
  EXPECT_EQ(std::string(name), kPadName);  // the last controller chosen
  ControlDeviceName(name);
}

TEST_F(JoystickTest, ADetachedControllerKeepsItsLastState) {
  pad.Axis(0, 32767);
  ASSERT_EQ(JoystickX(), 1000);
  // Detaching by name goes through SDL directly. The engine still reads the last axis value, 1000,
  // and Right stays 1.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (std::string(SDL_JoystickNameForIndex(i)) == kPadName) SDL_JoystickDetachVirtual(i);
  EXPECT_EQ(JoystickX(), 1000);
  EXPECT_EQ(JoystickRight(), 1);
}

}  // namespace
}  // namespace vanta::test
