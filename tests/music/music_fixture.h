// The music module opened on a loopback device; what plays is mixed 22 050 frames a second.
#pragma once

#include "engine/music/module.h"
#include "tests/sound/sound_fixture.h"
#include "vanta/music.h"

namespace vanta::test {

inline constexpr std::size_t Second = 22050;  // frames of the mix

class MusicTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;
  Workspace files;

  void SetUp() override {
    dsound::UseLoopbackDevice(true);
    SetErrorSlot(&slot);
    music::Constructor(nullptr);
    music::SetErrorHandler(&slot);
    music::PassCoreData(GetCoreData());
    ASSERT_TRUE(music::State().deviceOpen) << "no loopback audio device";
  }
  void TearDown() override {
    music::Destructor();
    dsound::UseLoopbackDevice(false);
  }

  Heard Render(std::size_t frames) { return RenderFrames(frames, 512, music::Update); }

  template <typename Command>
  void ExpectError(int expected, Command command) {
    slot = 0;
    command();
    EXPECT_EQ(slot, expected);
  }
};

}  // namespace vanta::test
