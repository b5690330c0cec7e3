// Music files made by other encoders, as heard through the loopback device: playing, ending,
// looping, pausing, resuming, stopping, volume and speed.
#include "tests/music/music_fixture.h"

namespace vanta::test {
namespace {

struct Format {
  const char* name;
  const char* encode;  // shell command turning {in} (a WAV) into {out}
  const char* extension;
};

std::string Fill(std::string command, const std::string& in, const std::string& out) {
  command.replace(command.find("{in}"), 4, "'" + in + "'");
  command.replace(command.find("{out}"), 5, "'" + out + "'");
  return command;
}

class MusicFormatTest : public MusicTest, public ::testing::WithParamInterface<Format> {
 protected:
  // Half a second of a 440 Hz tone at half level, encoded by the format's own encoder.
  std::string Piece() {
    const std::string wav =
        files.Sox("-n -r 44100 -c 2 -b 16", "source.wav", "synth 0.5 sine 440 vol 0.5");
    const std::string out = files.Path(std::string("piece.") + GetParam().extension);
    Workspace::Run(Fill(GetParam().encode, wav, out));
    return out;
  }
};

TEST_P(MusicFormatTest, PlaysEndsLoopsPausesResumesAndStops) {
  LoadMusic(Piece().c_str(), 1);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(MusicExists(1), 1);
  EXPECT_EQ(MusicIsPlaying(1), 0);
  EXPECT_EQ(Render(Second / 4).Rms(0), 0.0) << "loaded music is silent";

  // Once through: heard for its half second, then silent and no longer playing.
  PlayMusic(1);
  EXPECT_EQ(MusicIsPlaying(1), 1);
  const Heard once = Render(Second);
  EXPECT_NEAR(once.Rms(0, Second / 20, Second * 4 / 10), 0.354, 0.03);
  EXPECT_NEAR(once.Rms(1, Second / 20, Second * 4 / 10), 0.354, 0.03);
  EXPECT_LT(once.Rms(0, Second * 7 / 10), 0.001);
  EXPECT_EQ(MusicIsPlaying(1), 0);

  // Played again after it ended by itself, it starts from the beginning.
  PlayMusic(1);
  EXPECT_NEAR(Render(Second * 4 / 10).Rms(0, Second / 20), 0.354, 0.03);
  StopMusic(1);

  // Looping: still heard after three lengths.
  LoopMusic(1);
  EXPECT_EQ(MusicIsLooping(1), 1);
  const Heard looped = Render(Second * 2);
  EXPECT_GT(looped.Rms(0, Second * 3 / 2 + Second / 10, Second * 2), 0.1);
  EXPECT_EQ(MusicIsPlaying(1), 1);

  // Paused: silent, and Update does not start a paused looping piece again.
  PauseMusic(1);
  EXPECT_EQ(MusicIsPaused(1), 1);
  EXPECT_EQ(MusicIsPlaying(1), 0);
  EXPECT_LT(Render(Second).Rms(0, Second / 10), 0.001);
  ResumeMusic(1);
  EXPECT_EQ(MusicIsPaused(1), 0);
  EXPECT_GT(Render(Second / 4).Rms(0, Second / 20), 0.1);

  StopMusic(1);
  EXPECT_EQ(MusicIsPlaying(1) + MusicIsLooping(1) + MusicIsPaused(1), 0);
  EXPECT_LT(Render(Second / 2).Rms(0, Second / 20), 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, MusicFormatTest,
    ::testing::Values(Format{"wav", "cp {in} {out}", "wav"},
                      Format{"flac", "flac --silent -o {out} {in}", "flac"},
                      Format{"vorbis", "oggenc --quiet -o {out} {in}", "ogg"},
                      Format{"opus", "opusenc --quiet {in} {out}", "opus"},
                      Format{"mp3", "lame --quiet {in} {out}", "mp3"}),
    [](const auto& info) { return std::string(info.param.name); });

class FileMusicTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    const std::string file =
        files.Sox("-n -r 22050 -c 2 -b 16", "tone.wav", "synth 0.5 sine 440 vol 0.5");
    LoadMusic(file.c_str(), 1);
    ASSERT_EQ(slot, 0);
  }
};

TEST_F(FileMusicTest, VolumeAttenuatesByAQuarterDecibelAStep) {
  PlayMusic(1);
  const double full = Render(Second / 4).Rms(0, Second / 20);
  ASSERT_GT(full, 0.3);
  struct Row { int volume; double gain; };
  for (const Row row : {Row{50, 0.2371}, Row{1, 0.0575}, Row{0, 0.0}, Row{-5, 0.0},
                        Row{150, 1.0}, Row{100, 1.0}}) {
    SetMusicVolume(1, row.volume);
    EXPECT_EQ(GetMusicVolume(1), row.volume);
    StopMusic(1);
    PlayMusic(1);
    EXPECT_NEAR(Render(Second / 4).Rms(0, Second / 20) / full, row.gain, 0.003) << row.volume;
  }
}

TEST_F(FileMusicTest, SpeedChangesTheRateWithoutStartingIt) {
  EXPECT_EQ(GetMusicSpeed(1), 100);
  SetMusicSpeed(1, 200);
  EXPECT_EQ(GetMusicSpeed(1), 200);
  EXPECT_EQ(MusicIsPlaying(1), 0);
  EXPECT_EQ(Render(Second / 4).Rms(0), 0.0) << "stopped music stays stopped";
  PlayMusic(1);
  const Heard fast = Render(Second);
  EXPECT_GT(fast.Rms(0, Second / 20, Second / 5), 0.3);
  EXPECT_LT(fast.Rms(0, Second * 3 / 10), 0.001) << "twice the speed ends in half the time";
  EXPECT_EQ(MusicIsPlaying(1), 0);

  LoopMusic(1);
  Render(Second / 10);
  PauseMusic(1);
  SetMusicSpeed(1, 50);
  EXPECT_LT(Render(Second / 4).Rms(0, Second / 20), 0.001) << "paused music stays paused";
  EXPECT_EQ(MusicIsPaused(1), 1);

  ExpectError(3506, [] { SetMusicSpeed(1, -1); });
  ExpectError(3506, [] { SetMusicSpeed(1, 0); });
  EXPECT_EQ(GetMusicSpeed(1), 50);
}

TEST_F(FileMusicTest, StopRewindsToTheStart) {
  // A rising tone: its pitch tells where in the piece the player is, its level does not, so
  // compare the first quarter-second heard with the first heard after a stop.
  const std::string sweep =
      files.Sox("-n -r 22050 -c 2 -b 16", "sweep.wav", "synth 0.5 sine 200-3000 vol 0.5");
  LoadMusic(sweep.c_str(), 2);
  PlayMusic(2);
  const Heard first = Render(Second / 8);
  Render(Second / 8);
  StopMusic(2);
  PlayMusic(2);
  const Heard again = Render(Second / 8);
  double difference = 0;
  for (std::size_t i = 0; i < first.samples.size(); ++i)
    difference = std::max<double>(difference, std::abs(first.samples[i] - again.samples[i]));
  EXPECT_LT(difference, 0.01);
}

TEST_F(FileMusicTest, CommandErrors) {
  files.Write("text.wav", {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'});
  const std::string text = files.Path("text.wav"), missing = files.Path("missing.ogg");
  ExpectError(3501, [&] { LoadMusic(text.c_str(), 0); });
  ExpectError(3503, [&] { LoadMusic(text.c_str(), 1); });
  ExpectError(3502, [&] { LoadMusic(text.c_str(), 2); });
  ExpectError(3502, [&] { LoadMusic(missing.c_str(), 2); });
  ExpectError(3502, [&] { LoadMusic("", 2); });
  EXPECT_EQ(MusicExists(2), 0);
  ExpectError(3501, [] { PlayMusic(22000001); });
  ExpectError(3504, [] { PlayMusic(2); });
  ExpectError(3504, [] { SetMusicVolume(2, 50); });
  ExpectError(3504, [] { MusicIsPlaying(2); });
  ExpectError(3501, [] { MusicExists(-1); });
  ExpectError(3508, [] { LoadCDMusic(0, 3); });
  ExpectError(3503, [] { LoadCDMusic(1, 1); });
  ExpectError(0, [] { DeleteMusic(1); });
  ExpectError(3504, [] { DeleteMusic(1); });
}

}  // namespace
}  // namespace vanta::test
