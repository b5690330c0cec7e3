// 3D sounds and the listener as heard through the loopback device: sides, distance, listener
// movement and turning, settings that wait for the frame's commit.
#include "platform/win/win.h"
#include "tests/sound/sound_fixture.h"

namespace vanta::test {
namespace {

// Fixture for every test below: a one-second 16-bit mono sine that sox writes is loaded as 3D
// sound 1 and looped, so each render finds it playing.
class SpatialTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    const std::string file =
        files.Sox("-n -r 22050 -c 1 -b 16", "mono.wav", "synth 1 sine 440 vol 0.5");
    Load3DSound(file.c_str(), 1);
    // slot holds the last error number raised, so 0 here means the load was accepted.
    ASSERT_EQ(slot, 0);
    ASSERT_EQ(SoundIs3D(1), 1);
    // Looping keeps the sound audible however many blocks the tests render, so silence in a later
    // block comes from position or distance and not from the sound having ended.
    LoopSound(1);
  }
  // Left and right level once the settings are committed and gain changes have settled.
  std::pair<double, double> Levels() {
    // This first block is rendered and thrown away; only the second block is measured, with Rms(0)
    // as the left channel and Rms(1) as the right.
    Render(2048);
    const Heard heard = Render(2048);
    return {heard.Rms(0), heard.Rms(1)};
  }
};

TEST_F(SpatialTest, SidesFollowPositionsAndTheListener) {
  struct Row {
    const char* what;
    float sound[3], listener[3], turn[3];
    int louder;  // -1 left, 1 right
  };
  // Positions are in engine units, a hundred to one stored unit (StoredValues reads 150 back as
  // 1.5). For example, with a sound ahead at z 500 and the listener turned 90 degrees right, the
  // sound ends up on the listener's left.
  const Row rows[] = {
      {"right", {500, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
      {"left", {-500, 0, 0}, {0, 0, 0}, {0, 0, 0}, -1},
      {"ahead, listener turned right", {0, 0, 500}, {0, 0, 0}, {0, 90, 0}, -1},
      {"ahead, listener turned left", {0, 0, 500}, {0, 0, 0}, {0, -90, 0}, 1},
      {"listener moved past it", {500, 0, 0}, {1000, 0, 0}, {0, 0, 0}, -1},
      {"behind, listener turned round", {-500, 0, -100}, {0, 0, 0}, {0, 180, 0}, 1},
  };
  for (const Row& row : rows) {
    // Every row sets the listener, its turn and the sound, so nothing carries over from the
    // previous row.
    PositionListener(row.listener[0], row.listener[1], row.listener[2]);
    RotateListener(row.turn[0], row.turn[1], row.turn[2]);
    PositionSound(1, row.sound[0], row.sound[1], row.sound[2]);
    const auto [left, right] = Levels();
    // Stops at the first silent row, because the side checks below mean nothing without signal.
    ASSERT_GT(left + right, 0.001) << row.what;
    // More than twice the other channel's RMS, about 6 dB, counts as clearly on that side.
    if (row.louder < 0) EXPECT_GT(left, 2 * right) << row.what;
    if (row.louder > 0) EXPECT_GT(right, 2 * left) << row.what;
  }
}

TEST_F(SpatialTest, LevelFallsWithDistancePastTheMinimum) {
  PositionSound(1, 0, 0, 200);  // 2 units
  const auto [nearLeft, nearRight] = Levels();
  PositionSound(1, 0, 0, 2000);  // 20 units
  const auto [farLeft, farRight] = Levels();
  // Ten times the distance gives a tenth of the level (2 units to 20 units, ratio 0.1), so past
  // the minimum the level falls as one over distance. Summing both channels leaves the pan out of
  // the comparison.
  EXPECT_NEAR((farLeft + farRight) / (nearLeft + nearRight), 0.1, 0.01);
  // With a minimum distance of 20 units both are heard at full level.
  SetSoundDistanceScale(20);
  // The sound is still 2000 engine units away, which is 20 units and so exactly at the new
  // minimum.
  const auto [scaledLeft, scaledRight] = Levels();
  PositionSound(1, 0, 0, 200);
  const auto [scaledNearLeft, scaledNearRight] = Levels();
  EXPECT_NEAR((scaledLeft + scaledRight) / (scaledNearLeft + scaledNearRight), 1.0, 0.01);
  SetSoundDistanceScale(0);  // ignored
  SetSoundDistanceScale(-3);
  PositionSound(1, 0, 0, 2000);
  const auto [stillLeft, stillRight] = Levels();
  EXPECT_NEAR(stillLeft + stillRight, scaledLeft + scaledRight, 0.01);
}

TEST_F(SpatialTest, SettingsWaitForTheSecondUpdate) {
  const auto [centreLeft, centreRight] = Levels();
  EXPECT_NEAR(centreLeft / centreRight, 1.0, 0.01);
  PositionSound(1, 500, 0, 0);
  Heard heard;
  // Two interleaved channels per frame, so 4096 frames need 8192 samples.
  heard.samples.resize(2 * 4096);
  // The loopback device is read directly, so the new position has not yet been committed when
  // these samples are taken.
  ASSERT_TRUE(dsound::RenderLoopback(heard.samples.data(), 4096));
  EXPECT_NEAR(heard.Rms(0) / heard.Rms(1), 1.0, 0.01) << "heard before any commit";
  sound::Update();
  sound::Update();
  const auto [left, right] = Levels();
  // After the two updates the position set before the raw render is heard, which shows it was kept
  // while it waited.
  EXPECT_GT(right, 2 * left);
}

TEST_F(SpatialTest, MovesUnderNineHundredthsOfAUnitAreKeptButNotHeard) {
  // A sound at the listener is heard in the middle; a sound any distance aside, on that side.
  PositionSound(1, -8, 0, 0);
  // The stored coordinate keeps the exact value, even though the move is not heard.
  EXPECT_FLOAT_EQ(GetSound3DX(1), -8);
  const auto [left, right] = Levels();
  EXPECT_NEAR(left / right, 1.0, 0.01);
  // 10 engine units is 0.1 units, over the threshold, so this move is heard on the right.
  PositionSound(1, 10, 0, 0);
  const auto [movedLeft, movedRight] = Levels();
  EXPECT_GT(movedRight, 2 * movedLeft);
}

TEST_F(SpatialTest, StoredValues) {
  PositionSound(1, 150, -20, 300);
  // GetSoundPosition* report the engine value divided by 100 (150 becomes 1.5), while GetSound3D*
  // report it as given.
  EXPECT_FLOAT_EQ(GetSoundPositionX(1), 1.5f);
  EXPECT_FLOAT_EQ(GetSoundPositionY(1), -0.2f);
  EXPECT_FLOAT_EQ(GetSoundPositionZ(1), 3.0f);
  EXPECT_FLOAT_EQ(GetSound3DX(1), 150);
  EXPECT_FLOAT_EQ(GetSound3DZ(1), 300);
  // Placing a 3D sound leaves its stored pan at 0.
  EXPECT_EQ(GetSoundPan(1), 0);
  PositionListener(100, 200, 300);
  RotateListener(10, 20, 30);
  // Listener position and angle are read back as given, without the division by 100 used for
  // sounds.
  EXPECT_FLOAT_EQ(GetListenerPositionY(), 200);
  EXPECT_FLOAT_EQ(GetListenerAngleZ(), 30);

  // A missing sound read through GetSoundPositionY returns 0 and shows exactly one message,
  // whereas GetSound3DX raises error 3004 instead.
  const int shown = win::LastMessage().count;
  EXPECT_EQ(GetSoundPositionY(9), 0.0f);
  EXPECT_EQ(win::LastMessage().count, shown + 1);
  EXPECT_EQ(win::LastMessage().text, "GetSoundPositionY - sound does not exist");
  ExpectError(3004, [] { GetSound3DX(9); });
}

}  // namespace
}  // namespace vanta::test
