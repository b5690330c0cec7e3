// On a real (silent) output device, music is fed by the pump thread while the program only
// pumps messages, and a sound played once is seen to end. OpenAL Soft reads its driver list
// once, so this runs in its own program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/sound/sound_fixture.h"

namespace vanta::test {
namespace {

TEST(NullAudioDevice, MusicAndSoundsPlayToTheirEndInTheirOwnTime) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  Workspace files;
  const std::string tone =
      files.Sox("-n -r 22050 -c 2 -b 16", "tone.wav", "synth 0.3 sine 440 vol 0.5");
  std::int32_t slot = 0;
  WireModules();
  SetErrorSlot(&slot);
  ASSERT_EQ(OpenEngine(0, 320, 240, 32, nullptr, ""), 0);
  ASSERT_TRUE(sound::State().initialised);

  LoadMusic(tone.c_str(), 1);
  LoadSound(tone.c_str(), 1);
  ASSERT_EQ(slot, 0);
  PlayMusic(1);
  PlaySound(1);
  // Bounded: a piece of 0.3 s is given 20 s.
  for (int i = 0; i < 2000 && (MusicIsPlaying(1) || SoundIsPlaying(1)); ++i)
    WaitMilliseconds(10);
  EXPECT_EQ(MusicIsPlaying(1), 0);
  EXPECT_EQ(SoundIsPlaying(1), 0);
  EXPECT_EQ(CloseEngine(), 0);
}

}  // namespace
}  // namespace vanta::test
