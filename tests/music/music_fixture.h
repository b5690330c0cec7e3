// The music module opened on a loopback device; what plays is mixed 22 050 frames a second.
#pragma once

#include "engine/music/module.h"
#include "tests/sound/sound_fixture.h"
#include "vanta/music.h"

namespace vanta::test {

inline constexpr std::size_t Second = 22050;  // frames of the mix

class MusicTest : public LoopbackTest {
 protected:
  void SetUp() override {
    OpenModule(music::Constructor, music::SetErrorHandler, music::PassCoreData);
    ASSERT_TRUE(music::State().deviceOpen);
  }
  void TearDown() override {
    music::Destructor();
    LoopbackTest::TearDown();
  }

  Heard Render(std::size_t frames) { return RenderFrames(frames, 512, music::Update); }
};

}  // namespace vanta::test
