// With no audio output at all the engine still opens, and sound and music commands do nothing
// and report nothing. OpenAL Soft reads its driver list once, so this runs in its own program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sound/module.h"
#include "vanta/vanta.h"

namespace vanta::test {
namespace {

TEST(WithoutAudioDevice, EngineOpensAndSoundCommandsDoNothing) {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  std::int32_t slot = 0;
  WireModules();
  SetErrorSlot(&slot);
  ASSERT_EQ(OpenEngine(0, 320, 240, 32, nullptr, ""), 0);
  EXPECT_FALSE(sound::State().initialised);

  LoadSound("missing.wav", 1);
  PlaySound(1);
  SetSoundVolume(1, 500);
  PositionListener(1, 2, 3);
  EXPECT_EQ(SoundExists(1), 0);
  EXPECT_EQ(GetListenerPositionX(), 0.0f);
  EXPECT_EQ(slot, 0);

  // Music reports that it cannot play what it has no output for.
  LoadMusic("missing.ogg", 1);
  EXPECT_EQ(slot, 3502);
  ProcessMessages();
  EXPECT_EQ(CloseEngine(), 0);
}

}  // namespace
}  // namespace vanta::test
