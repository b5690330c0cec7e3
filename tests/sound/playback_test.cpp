// Plain sounds as heard through the loopback device: levels, pan, frequency, loops and their
// points, stopping, pausing and clones.
#include <cstring>

#include "engine/shared/media_data.h"
#include "engine/sound/memory_exchange.h"
#include "tests/sound/sound_fixture.h"

namespace vanta::test {
namespace {

// Every frame index of the ramp, up to 7999, fits a signed 16-bit sample.
constexpr int Frames = 8000;  // of the ramp sound

class PlaybackTest : public SoundTest {
 protected:
  // Sound 1: stereo 16-bit at the mix rate whose left sample at frame i is i and whose right
  // sample is -i, so every heard frame tells where in the sound it came from.
  void MakeRamp(int id = 1) {
    std::vector<unsigned char> data;
    // Each frame is written as its left then right sample, each as two little-endian bytes;
    // masking with 0xFF gives the two's-complement bytes of -i.
    for (int i = 0; i < Frames; ++i) {
      for (int v : {i, -i}) {
        data.push_back(static_cast<unsigned char>(v & 0xFF));
        data.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
      }
    }
    // Format tag 1, two channels, 22050 frames a second, 22050 × 4 = 88200 bytes a second, 4-byte
    // blocks and 16 bits a sample, which matches the bytes built above.
    media::SoundFormat format{1, 2, 22050, 22050 * 4, 4, 16, 0};
    sound::SetSoundData(id, format, data.data(), data.size());
    ASSERT_EQ(slot, 0);
  }
  // The loopback gives samples scaled by 1/32768, so rounding undoes the scale: sample 1000 is
  // heard as about 0.0305 and maps back to 1000.
  static long FrameOf(float left) { return std::lround(left * 32768.0f); }
};

TEST_F(PlaybackTest, PlaysTheSamplesAsTheyAre) {
  MakeRamp();
  PlaySound(1);
  // The extra 1000 frames after the sound's end are there to check the silence that follows it.
  const Heard heard = Render(Frames + 1000);
  for (int i = 0; i < Frames; i += 97) {
    ASSERT_EQ(FrameOf(heard.Left(i)), i) << "frame " << i;
    ASSERT_EQ(FrameOf(-heard.Right(i)), i) << "frame " << i;
  }
  // The RMS is taken from 10 frames past the last ramp frame to the end of the render.
  EXPECT_EQ(heard.Rms(0, Frames + 10), 0.0) << "a sound played once is silent after its end";
  EXPECT_EQ(SoundIsPlaying(1), 0);
}

TEST_F(PlaybackTest, VolumeAttenuatesInHundredthsOfADecibel) {
  const std::string file =
      files.Sox("-n -r 22050 -c 2 -b 16", "tone.wav", "synth 0.5 sine 440 vol 0.5");
  LoadSound(file.c_str(), 1);
  // Gain changes are smoothed over the first few hundred frames: levels are taken after them.
  const auto level = [this] {
    PlaySound(1);
    return Render(4000).Rms(0, 1024);
  };
  const double full = level();
  ASSERT_GT(full, 0.2);
  struct Row { int percent; double hundredthsDb; };
  // Amplitude is 10^(hundredths / 2000), so 50 percent at -4800 expects 10^-2.4 ≈ 0.004 of the
  // full level, and 75 percent at -2400 expects about 0.063.
  for (const Row row : {Row{50, -4800}, Row{75, -2400}, Row{0, -9600}, Row{100, 0}}) {
    SetSoundVolume(1, row.percent);
    EXPECT_EQ(GetSoundVolume(1), row.percent);
    EXPECT_NEAR(level() / full, std::pow(10.0, row.hundredthsDb / 2000), 1e-3) << row.percent;
  }
  // A raw level of -2000 is read back as given and expects 10^-1 = 0.1 of full.
  SetSoundVolumeRaw(1, -2000);
  EXPECT_EQ(GetSoundVolume(1), -2000);
  EXPECT_NEAR(level() / full, 0.1, 1e-3);
  SetSoundVolumeRaw(1, 500);  // louder than full is held at full
  EXPECT_NEAR(level() / full, 1.0, 1e-3);
}

TEST_F(PlaybackTest, PanMovesTheSoundBetweenTheSides) {
  const std::string file =
      files.Sox("-n -r 22050 -c 1 -b 16", "mono.wav", "synth 0.5 sine 440 vol 0.5");
  LoadSound(file.c_str(), 1);
  // The source is mono, so the pan alone decides how it is split between the two sides.
  struct Row { int pan; int louder; };  // louder: -1 left, 0 neither, 1 right
  for (const Row row : {Row{0, 0}, Row{-10000, -1}, Row{10000, 1}, Row{-3000, -1}, Row{4000, 1}}) {
    SetSoundPan(1, row.pan);
    EXPECT_EQ(GetSoundPan(1), row.pan);
    PlaySound(1);
    const Heard heard = Render(4000);
    const double left = heard.Rms(0), right = heard.Rms(1);
    // This guards against a silent render, which would make the ratios below meaningless.
    ASSERT_GT(left + right, 0.1);
    if (row.louder == 0) EXPECT_NEAR(left / right, 1.0, 0.01);
    if (row.louder < 0) EXPECT_GT(left, 1.5 * right) << row.pan;
    if (row.louder > 0) EXPECT_GT(right, 1.5 * left) << row.pan;
  }
}

TEST_F(PlaybackTest, FrequencySetsThePlaybackRate) {
  MakeRamp();
  // A new sound's speed is the rate given in its format.
  EXPECT_EQ(GetSoundSpeed(1), 22050);
  SetSoundSpeed(1, 44100);
  EXPECT_EQ(GetSoundSpeed(1), 44100);
  PlaySound(1);
  const Heard heard = Render(Frames);
  // At twice the rate, output frame 1000 hears source frame 2000; the tolerance of 2 allows for
  // resampling.
  EXPECT_NEAR(FrameOf(heard.Left(1000)), 2000, 2);
  EXPECT_EQ(heard.Rms(0, Frames / 2 + 10), 0.0) << "twice the rate ends in half the time";
}

TEST_F(PlaybackTest, LoopWithoutBoundsRepeatsTheWholeSound) {
  MakeRamp();
  LoopSound(1);
  // Two and a half lengths of the sound guarantee at least two wraps from frame 7999 back to 0.
  const Heard heard = Render(Frames * 5 / 2);
  // Frame by frame the heard position runs on by one, and back to 0 after the last frame.
  for (std::size_t i = 1; i < heard.Frames(); ++i) {
    // The modulo makes the frame after 7999 expected as 0.
    const long expected = (FrameOf(heard.Left(i - 1)) + 1) % Frames;
    ASSERT_EQ(FrameOf(heard.Left(i)), expected) << "frame " << i;
  }
  EXPECT_EQ(SoundIsPlaying(1), 1);
  EXPECT_EQ(SoundIsLooping(1), 1);
}

TEST_F(PlaybackTest, LoopPointsAreHeldOnceAFrame) {
  MakeRamp();
  constexpr int Slice = 256;
  // Bytes: 4 a frame, so frames 250 ... 1250; the first pass starts at frame 500.
  LoopSound(1, 1000, 5000, 2000);
  const Heard heard = Render(Frames * 2, Slice);
  // Six hundred frames after a start at frame 500 is frame 1100, still before the loop end at
  // 1250.
  EXPECT_EQ(FrameOf(heard.Left(600)), 1100);
  long lowest = Frames, highest = 0;
  int jumps = 0;
  for (std::size_t i = 600; i < heard.Frames(); ++i) {
    const long at = FrameOf(heard.Left(i));
    lowest = std::min(lowest, at);
    highest = std::max(highest, at);
    // A drop in the heard frame index can only be a jump back to the loop start.
    if (at < FrameOf(heard.Left(i - 1))) {
      ++jumps;
      EXPECT_EQ(at, 250) << "frame " << i;
    }
  }
  EXPECT_EQ(lowest, 250);
  EXPECT_GT(highest, 1250);
  EXPECT_LE(highest, 1250 + Slice) << "the end is noticed by the next frame";
  // Each pass lasts at most 1000 + 256 frames, so 16000 heard frames hold well over 10 jumps.
  EXPECT_GE(jumps, 10);
}

TEST_F(PlaybackTest, StopSilencesAndRewinds) {
  MakeRamp();
  LoopSound(1);
  // Stopping after 1000 frames is done partway through the sound, so the rewind below is visible.
  Render(1000);
  StopSound(1);
  EXPECT_EQ(Render(2000).Rms(0), 0.0);
  EXPECT_EQ(SoundIsPlaying(1) + SoundIsLooping(1) + SoundIsPaused(1), 0);
  ResumeSound(1);
  // Resuming after a stop starts again from frame 0, not from frame 1000.
  EXPECT_EQ(FrameOf(Render(10).Left(0)), 0);
}

TEST_F(PlaybackTest, PausedLoopResumesOnceToTheEnd) {
  MakeRamp();
  LoopSound(1);
  Render(3000);
  PauseSound(1);
  EXPECT_EQ(SoundIsPaused(1), 1);
  EXPECT_EQ(Render(2000).Rms(0), 0.0);
  EXPECT_EQ(SoundIsPlaying(1), 1) << "a paused sound still counts as playing";
  ResumeSound(1);
  EXPECT_EQ(SoundIsPaused(1), 0);
  const Heard heard = Render(Frames);
  // Playback resumes exactly where the pause left it, after 3000 frames.
  EXPECT_EQ(FrameOf(heard.Left(0)), 3000);
  // The last frame of the sound, 7999, arrives at render index 8000 - 3000 - 1 = 4999.
  EXPECT_EQ(FrameOf(heard.Left(Frames - 3000 - 1)), Frames - 1);
  EXPECT_EQ(heard.Rms(0, Frames - 3000 + 10), 0.0) << "resumed, it does not loop again";
  EXPECT_EQ(SoundIsPlaying(1), 0);
  EXPECT_EQ(SoundIsLooping(1), 0);
}

TEST_F(PlaybackTest, PlayFromABytePosition) {
  MakeRamp();
  // At 4 bytes a frame, byte 24000 is frame 6000.
  PlaySoundFrom(1, 4 * 6000);
  // A start inside the sound fades in over the first frames.
  EXPECT_EQ(FrameOf(Render(1000).Left(600)), 6600);
  // A negative position and this out-of-range position each raise error 3000.
  ExpectError(3000, [] { PlaySoundFrom(1, -4); });
  ExpectError(3000, [] { PlaySoundFrom(1, 22000001); });
}

TEST_F(PlaybackTest, ACloneKeepsPlayingWhenItsSourceIsDeleted) {
  MakeRamp();
  CloneSound(2, 1);
  ASSERT_EQ(slot, 0);
  PlaySound(2);
  Render(1000);
  // The source is deleted while the clone is 1000 frames in.
  DeleteSound(1);
  EXPECT_EQ(SoundExists(1), 0);
  const Heard heard = Render(100);
  // The clone continues from frame 1000, with no break or restart.
  EXPECT_EQ(FrameOf(heard.Left(0)), 1000);
  media::SoundFormat format;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  // With a last argument of 1, the clone's samples are handed out in a buffer; the call with 0
  // below hands that buffer back and nulls the pointer.
  sound::GetSoundData(2, format, buffer, size, 1);
  ASSERT_NE(buffer, nullptr);
  // The clone still holds the whole ramp, 8000 frames × 4 bytes.
  EXPECT_EQ(size, static_cast<std::size_t>(Frames * 4));
  // Byte 4 × 300 is the low byte of left sample 300, which is 300 & 0xFF = 44.
  EXPECT_EQ(buffer[4 * 300], 300 & 0xFF);
  sound::GetSoundData(2, format, buffer, size, 0);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(PlaybackTest, CommandErrors) {
  MakeRamp();
  struct Row { const char* what; int error; void (*command)(); };
  // Each row names a command, the error code it should raise (0 when it is accepted) and the
  // command itself.
  const Row rows[] = {
      {"volume 101", 3005, [] { SetSoundVolume(1, 101); }},
      {"volume -1", 3005, [] { SetSoundVolume(1, -1); }},
      {"volume 0", 0, [] { SetSoundVolume(1, 0); }},
      {"speed 99", 3006, [] { SetSoundSpeed(1, 99); }},
      {"speed 100001", 3006, [] { SetSoundSpeed(1, 100001); }},
      {"speed 100", 0, [] { SetSoundSpeed(1, 100); }},
      {"pan 10001", 3007, [] { SetSoundPan(1, 10001); }},
      {"pan -10001", 3007, [] { SetSoundPan(1, -10001); }},
      {"range 0", 3001, [] { PlaySound(0); }},
      {"range max", 3001, [] { StopSound(22000001); }},
      {"missing play", 3004, [] { PlaySound(7); }},
      {"missing pause", 3004, [] { PauseSound(7); }},
      {"missing delete", 3004, [] { DeleteSound(7); }},
      {"missing query", 3004, [] { SoundIsPlaying(7); }},
      {"exists range", 3001, [] { SoundExists(-5); }},
      {"clone source missing", 3004, [] { CloneSound(2, 7); }},
      {"clone new in use", 3003, [] { CloneSound(1, 1); }},
      {"clone new range", 3001, [] { CloneSound(0, 1); }},
      {"save not recorded", 3008, [] { SaveSound(1, "/tmp/never.wav"); }},
  };
  for (const Row& row : rows) {
    // The slot is cleared before each row, so every code is checked on its own.
    slot = 0;
    row.command();
    EXPECT_EQ(slot, row.error) << row.what;
  }
  // The accepted edge values, volume 0 and speed 100, are the ones kept after the rejected rows
  // around them.
  EXPECT_EQ(GetSoundVolume(1), 0);
  EXPECT_EQ(GetSoundSpeed(1), 100);
}

TEST_F(PlaybackTest, SamplesFromAMemoryBlockRoundTrip) {
  const std::string file =
      files.Sox("-n -r 44100 -c 2 -b 16", "tone.wav", "synth 0.1 sine 440 vol 0.5");
  LoadSound(file.c_str(), 1);
  media::SoundFormat format;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  sound::GetSoundData(1, format, buffer, size, 1);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(format.formatTag, 1);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.samplesPerSecond, 44100u);
  // 44100 frames a second × 4 bytes a frame gives 176400.
  EXPECT_EQ(format.averageBytesPerSecond, 176400u);
  EXPECT_EQ(format.blockAlign, 4);
  EXPECT_EQ(format.bitsPerSample, 16);
  // A buffer taken from one sound can become the data of another.
  sound::SetSoundData(2, format, buffer, size);
  EXPECT_EQ(slot, 0);
  media::SoundFormat again;
  unsigned char* copy = nullptr;
  std::size_t copySize = 0;
  sound::GetSoundData(2, again, copy, copySize, 1);
  ASSERT_EQ(copySize, size);
  EXPECT_EQ(std::memcmp(copy, buffer, size), 0);
  // This hands back the copy taken from sound 2.
  sound::GetSoundData(2, again, copy, copySize, 0);

  // Formats whose sizes disagree are refused and leave no sound behind.
  for (media::SoundFormat bad : {media::SoundFormat{2, 2, 44100, 176400, 4, 16, 0},
                                 media::SoundFormat{1, 0, 44100, 0, 0, 16, 0},
                                 media::SoundFormat{1, 2, 0, 0, 4, 16, 0},
                                 media::SoundFormat{1, 2, 44100, 176400, 0, 16, 0},
                                 media::SoundFormat{1, 2, 44100, 176400, 4, 12, 0}}) {
    // Each bad format raises 3002: tag 2, zero channels, zero rate, zero block alignment, or 12
    // bits a sample.
    ExpectError(3002, [&] { sound::SetSoundData(3, bad, buffer, size); });
    EXPECT_EQ(SoundExists(3), 0);
  }
  // Empty data is refused with 3002, and id 0 below with the range error 3001.
  ExpectError(3002, [&] { sound::SetSoundData(3, format, buffer, 0); });
  ExpectError(3001, [&] { sound::SetSoundData(0, format, buffer, size); });
  // This hands back the buffer taken from sound 1 at the start.
  sound::GetSoundData(1, format, buffer, size, 0);
}

}  // namespace
}  // namespace vanta::test
