// Force feedback: what each command sends to a controller that has it (a recording haptic on a
// virtual controller), argument errors, and the failure path of a controller without it.
#include "platform/dinput/testing.h"
#include "tests/input/input_fixture.h"
#include "tests/input/virtual_pad.h"

namespace vanta::test {
namespace {

// The recording haptic is attached to this name, so only this pad reports force feedback; the
// plain pad is the one without it.
constexpr char kForcePad[] = "Vanta Force Pad";
constexpr char kPlainPad[] = "Vanta Plain Pad";
// These are the effect kinds the recording haptic advertises. It lists no sine, so periodic
// commands fall back to the triangle wave.
constexpr std::uint32_t kHapticKinds =
    SDL_HAPTIC_CONSTANT | SDL_HAPTIC_TRIANGLE | SDL_HAPTIC_SAWTOOTHUP | SDL_HAPTIC_DAMPER |
    SDL_HAPTIC_AUTOCENTER;

// Both pads are members, so they are attached before SetUp runs. The plain pad is constructed
// first, yet the engine still picks the force pad.
class ForceTest : public InputTest {
 protected:
  VirtualPad plain{kPlainPad};
  VirtualPad force{kForcePad};
  void SetUp() override {
    // The haptic is attached before the engine opens in InputTest::SetUp, so the pad already has
    // force feedback when the engine chooses its controller.
    dinput::AttachRecordingHapticForTesting(kForcePad, kHapticKinds);
    InputTest::SetUp();
  }
  void TearDown() override {
    // The engine is closed before the haptics are detached, the reverse of SetUp.
    InputTest::TearDown();
    dinput::DetachRecordingHapticsForTesting();
  }
  // Each recorded entry is one created effect: the last uploaded SDL_HapticEffect with counts of
  // uploads, runs and stops.
  static const std::vector<dinput::RecordedEffect>& Effects() {
    return dinput::RecordedEffectsForTesting();
  }
};

TEST_F(ForceTest, TheControllerWithForceFeedbackIsChosenAndListed) {
  char* name = ControlDeviceName(nullptr);
  EXPECT_STREQ(name, kForcePad);
  ControlDeviceName(name);
  ListControlDevices();
  const CoreData& d = *GetCoreData();
  ASSERT_EQ(d.ResultListCount, 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(d.ResultListEntries[i].values[0], std::string(d.ResultListEntries[i].text) == kForcePad)
        << d.ResultListEntries[i].text;
}

// This pairs a push command with the polar direction, in hundredths of a degree, it must send.
struct PushCase {
  void (*command)(int);
  Sint32 direction;
};

TEST_F(ForceTest, PushesAreConstantForcesOfATenthOfASecond) {
  const PushCase pushes[] = {{ForceUp, 18000}, {ForceDown, 0}, {ForceLeft, 9000}, {ForceRight, 27000}};
  for (const PushCase& p : pushes) {
    const std::size_t before = Effects().size();
    p.command(50);
    // Each direction adds exactly one effect, so every push gets its own effect.
    ASSERT_EQ(Effects().size(), before + 1);
    const dinput::RecordedEffect& e = Effects().back();
    EXPECT_EQ(e.effect.type, SDL_HAPTIC_CONSTANT);
    EXPECT_EQ(e.effect.constant.direction.type, SDL_HAPTIC_POLAR);
    EXPECT_EQ(e.effect.constant.direction.dir[0], p.direction);
    EXPECT_EQ(e.effect.constant.length, 100u);
    // The level is strength × 32767 / 100, truncated: 50 gives 16383.5, which becomes 16383. The
    // same rule gives 80 → 26213 and 40 → 13106 below.
    EXPECT_EQ(e.effect.constant.level, 16383);  // half of full strength
    EXPECT_EQ(e.runs, 1);
  }
  // slot is the fixture's error slot; 0 means no command raised an error.
  EXPECT_EQ(slot, 0);
}

// Lengths are the asked milliseconds plus 50, as 999 → 1049. A duration of 0 becomes
// SDL_HAPTIC_INFINITY, and the largest int is capped at 4294967.
TEST_F(ForceTest, DurationsKeepTheirFractionAndZeroPlaysUntilStopped) {
  struct {
    void (*play)();
    std::size_t effect;  // in creation order: the angle, the impact, the short shake
    Uint32 milliseconds;
  } const cases[] = {
      {[] { ForceAngle(50, 90, 1500); }, 0, 1550},  // whole milliseconds, not whole seconds
      {[] { ForceAngle(50, 90, 999); }, 0, 1049},
      {[] { ForceImpact(50, 1500); }, 1, 1550},
      {[] { ForceAngle(50, 90, 0); }, 0, SDL_HAPTIC_INFINITY},
      {[] { ForcePeriodicShort(50, 0); }, 2, SDL_HAPTIC_INFINITY},
      {[] { ForceAngle(50, 90, 2147483647); }, 0, 4294967},  // the longest a device can be told
  };
  // Cases run in array order within one test. The angle, impact and short-shake effects are
  // created in that order, and later angle calls update effect 0 instead of adding one.
  for (const auto& c : cases) {
    c.play();
    ASSERT_LT(c.effect, Effects().size());
    const SDL_HapticEffect& e = Effects()[c.effect].effect;
    // The length lives in a different union member: constant for the angle and the impact,
    // periodic for the shake.
    const Uint32 length = e.type == SDL_HAPTIC_CONSTANT ? e.constant.length : e.periodic.length;
    EXPECT_EQ(length, c.milliseconds);
  }
}

TEST_F(ForceTest, ASlotIsCreatedOnceAndUpdatedAfterwards) {
  ForceAngle(20, 45, 100);
  ASSERT_EQ(Effects().size(), 1u);
  // The second call re-uploads the same effect. Its values are 270° × 100 = 27000, 300 + 50 = 350
  // ms, and 80% of 32767 = 26213.
  ForceAngle(80, 270, 300);
  ASSERT_EQ(Effects().size(), 1u);
  const dinput::RecordedEffect& e = Effects()[0];
  EXPECT_EQ(e.uploads, 2);
  EXPECT_EQ(e.effect.constant.direction.dir[0], 27000);
  EXPECT_EQ(e.effect.constant.length, 350u);
  EXPECT_EQ(e.effect.constant.level, 26213);
  EXPECT_GE(e.runs, 2);

  // The impact gets a new effect, index 1, with direction 0.
  ForceImpact(30, 10);  // plays on its first call too
  EXPECT_EQ(Effects().size(), 2u);
  EXPECT_EQ(Effects()[1].runs, 1);
  EXPECT_EQ(Effects()[1].effect.constant.direction.dir[0], 0);
}

TEST_F(ForceTest, PeriodicEffectsUseTheFirstWaveTheDeviceHas) {
  // The short and long shakes differ only in period, 50 against 100 ms. Both last 200 + 50 ms.
  ForcePeriodicShort(40, 200);
  ForcePeriodicLong(40, 200);
  ASSERT_EQ(Effects().size(), 2u);
  const Uint32 periods[] = {50, 100};
  for (int i = 0; i < 2; ++i) {
    const SDL_HapticPeriodic& p = Effects()[i].effect.periodic;
    EXPECT_EQ(p.type, SDL_HAPTIC_TRIANGLE);  // the device has no sine
    EXPECT_EQ(p.period, periods[i]);
    EXPECT_EQ(p.length, 250u);
    EXPECT_EQ(p.magnitude, 13106);
    EXPECT_EQ(p.offset, 0);
    EXPECT_EQ(p.phase, 0);
  }
}

// One command creates two damper conditions with opposite Cartesian directions, (1,1) and (−1,−1).
// Each is played once.
TEST_F(ForceTest, DamperIsAPairOfOpposedConditions) {
  ForceDamper(40, 100);
  ASSERT_EQ(Effects().size(), 2u);
  const Sint32 towards[] = {1, -1};
  for (int i = 0; i < 2; ++i) {
    const SDL_HapticCondition& c = Effects()[i].effect.condition;
    EXPECT_EQ(c.type, SDL_HAPTIC_DAMPER);
    EXPECT_EQ(c.direction.type, SDL_HAPTIC_CARTESIAN);
    EXPECT_EQ(c.direction.dir[0], towards[i]);
    EXPECT_EQ(c.direction.dir[1], towards[i]);
    EXPECT_EQ(c.length, 150u);
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_EQ(c.right_coeff[axis], 6553);  // 40 x 50 of 10000
      EXPECT_EQ(c.left_coeff[axis], 0);
      EXPECT_EQ(c.right_sat[axis], 65535);
      EXPECT_EQ(c.left_sat[axis], 0);
      EXPECT_EQ(c.deadband[axis], 0);
    }
    EXPECT_EQ(Effects()[i].runs, 1);
  }
}

TEST_F(ForceTest, StopAndAutoCentre) {
  ForceUp(10);
  ForceDamper(10, 0);
  ForceStop();
  // ForceStop stops each effect created so far once: the push and both damper conditions.
  for (const dinput::RecordedEffect& e : Effects()) EXPECT_EQ(e.stops, 1);
  ForceAutoCentreOn();
  EXPECT_EQ(dinput::RecordedAutocenterForTesting(), 100);
  ForceAutoCentreOff();
  EXPECT_EQ(dinput::RecordedAutocenterForTesting(), 0);
}

TEST_F(ForceTest, BadArgumentsRaiseTheirErrorAndSendNothing) {
  struct {
    void (*command)();
    int error;
  } const cases[] = {
      {[] { ForceUp(101); }, 4102},           {[] { ForceRight(-1); }, 4102},
      {[] { ForceAngle(50, 361, 0); }, 4104}, {[] { ForceAngle(50, -90, 0); }, 4104},
      {[] { ForceAngle(101, 361, -1); }, 4102}, {[] { ForceAngle(50, 90, -1); }, 4103},
      {[] { ForceImpact(50, -5); }, 4103},    {[] { ForcePeriodicShort(200, 10); }, 4102},
      {[] { ForcePeriodicLong(10, -1); }, 4103}, {[] { ForceDamper(10, -1); }, 4103},
  };
  // The slot is reset before each case, so a command that raised nothing would read 0. The codes
  // follow the argument at fault: 4102 for a strength outside 0…100, 4104 for an angle outside
  // 0…360, 4103 for a negative duration.
  for (const auto& c : cases) {
    // ForceAngle(101, 361, −1) reads 4102, so the strength is checked before the angle and the
    // duration.
    slot = 0;
    c.command();
    EXPECT_EQ(slot, c.error);
  }
  // No refused call may create or upload an effect.
  EXPECT_TRUE(Effects().empty());
}

TEST_F(ForceTest, AControllerWithoutForceFeedbackRefusesEveryCommand) {
  // Selecting the plain pad raises nothing. Only the force commands that follow fail.
  SetControlDevice(kPlainPad);
  ASSERT_EQ(slot, 0);
  void (*const commands[])() = {
      [] { ForceUp(10); },          [] { ForceDown(10); },
      [] { ForceLeft(10); },        [] { ForceRight(10); },
      [] { ForceAngle(10, 10, 10); }, [] { ForcePeriodicShort(10, 10); },
      [] { ForceImpact(10, 10); },  [] { ForcePeriodicLong(10, 10); },
      [] { ForceDamper(10, 10); },  ForceStop,
      ForceAutoCentreOn,            ForceAutoCentreOff,
  };
  // Every force command, including ForceStop and both auto-centre commands, raises 4101 on this
  // pad.
  for (const auto command : commands) {
    slot = 0;
    command();
    EXPECT_EQ(slot, 4101);
  }
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
}  // namespace vanta::test
