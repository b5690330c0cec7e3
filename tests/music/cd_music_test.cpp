// Audio CD music from a BIN/CUE image of three one-second tracks made by sox, each at its own
// level so the level heard tells which track plays.
#include <cstdlib>

#include "tests/music/music_fixture.h"
#include "platform/win/win.h"

namespace vanta::test {
namespace {

constexpr double TrackLevel[] = {0, 0.2 / 1.4142, 0.4 / 1.4142, 0.6 / 1.4142};  // RMS of 1 ... 3

class CdMusicTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    std::string bin;
    for (int track = 1; track <= 3; ++track) {
      const std::string raw = files.Sox(
          "-n -r 44100 -c 2 -b 16 -e signed -t raw", "track" + std::to_string(track) + ".raw",
          "synth 1 sine 440 vol 0." + std::to_string(2 * track));
      bin += " '" + raw + "'";
    }
    Workspace::Run("cat" + bin + " > '" + files.Path("disc.bin") + "'");
    const std::string cue =
        "FILE \"disc.bin\" BINARY\n"
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n"
        "  TRACK 03 AUDIO\n    INDEX 01 00:02:00\n";
    files.Write("disc.cue", std::vector<std::uint8_t>(cue.begin(), cue.end()));
    setenv("VANTA_CD_IMAGE", files.Path("disc.cue").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VANTA_CD_IMAGE");
    MusicTest::TearDown();
  }
};

TEST_F(CdMusicTest, TracksPlayToTheStartOfTheNextAndTheLastToTheEnd) {
  EXPECT_EQ(GetCDTrackCount(), 3);
  LoadCDMusic(2, 1);
  LoadCDMusic(3, 2);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(GetMusicVolume(1), 0);
  EXPECT_EQ(GetMusicSpeed(1), 0);
  for (int id : {1, 2}) {
    const int track = id + 1;
    PlayMusic(id);
    EXPECT_EQ(MusicIsPlaying(id), 1);
    const Heard heard = Render(Second * 3 / 2);
    EXPECT_NEAR(heard.Rms(0, Second / 10, Second * 9 / 10), TrackLevel[track], 0.01) << track;
    EXPECT_LT(heard.Rms(0, Second * 11 / 10), 0.001) << "track " << track << " ends alone";
    EXPECT_EQ(MusicIsPlaying(id), 0);
  }
}

TEST_F(CdMusicTest, LoopingTrackStartsAgainAndPausedItWaits) {
  LoadCDMusic(1, 1);
  LoopMusic(1);
  const Heard heard = Render(Second * 5 / 2);
  EXPECT_NEAR(heard.Rms(0, Second * 3 / 2, Second * 19 / 10), TrackLevel[1], 0.01);
  EXPECT_EQ(MusicIsPlaying(1), 1);
  PauseMusic(1);
  EXPECT_LT(Render(Second * 2).Rms(0, Second / 10), 0.001);
  ResumeMusic(1);
  EXPECT_NEAR(Render(Second / 2).Rms(0, Second / 10), TrackLevel[1], 0.01);
  SetMusicVolume(1, 50);
  EXPECT_NEAR(Render(Second / 2).Rms(0, Second / 10), TrackLevel[1] / 2, 0.01);
  StopMusic(1);
  EXPECT_LT(Render(Second / 2).Rms(0, Second / 10), 0.001);
  EXPECT_EQ(MusicIsLooping(1), 0);

  // CD music has no speed of its own.
  const int shown = win::LastMessage().count;
  SetMusicSpeed(1, 200);
  EXPECT_EQ(win::LastMessage().count, shown + 1);
  EXPECT_EQ(win::LastMessage().text, "SetMusicSpeed - invalid pMediaPosition interface");
}

TEST_F(CdMusicTest, WithoutADiscNothingPlays) {
  setenv("VANTA_CD_IMAGE", files.Path("missing.cue").c_str(), 1);
  EXPECT_EQ(GetCDTrackCount(), 0);
  LoadCDMusic(1, 1);
  EXPECT_EQ(slot, 0);
  PlayMusic(1);
  EXPECT_LT(Render(Second / 2).Rms(0), 0.001);
  EXPECT_EQ(MusicIsPlaying(1), 0) << "the player reports itself stopped";
}

}  // namespace
}  // namespace vanta::test
