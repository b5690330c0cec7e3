// Recording from SDL's disk capture driver, which reads the input from a raw file: what was
// recorded, saved and loaded is exactly that file's start.
#include <SDL.h>

#include <cstdlib>

#include "engine/sound/memory_exchange.h"
#include "engine/sound/temp_folder.h"
#include "tests/sound/sound_fixture.h"

namespace vanta::test {
namespace {

// Before each test, SDL's disk driver is pointed at a sox sweep for its input and at a workspace
// file for its output.
class RecordingTest : public SoundTest {
 protected:
  // These are the raw input bytes, compared with what was recorded.
  std::vector<std::uint8_t> input;

  void SetUp() override {
    SoundTest::SetUp();
    // 22 050 Hz 16-bit mono, as the recorder asks for it.
    const std::string raw = files.Sox("-n -r 22050 -c 1 -b 16 -e signed -t raw", "input.raw",
                                      "synth 1 sine 300-2000 vol 0.7");
    input = Workspace::Read(raw);
    // The variables are set after the module opens and before any recording starts.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", files.Path("output.raw").c_str(), 1);
  }
  void TearDown() override {
    // The driver is put back to dummy for whatever opens audio next.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundTest::TearDown();
  }
  void WaitUntilFull() {
    // This waits up to 1000 × 10 ms, calling Update so the recording keeps filling.
    for (int i = 0; i < 1000 && !sound::RecordingFull(); ++i) {
      sound::Update();
      SDL_Delay(10);
    }
    ASSERT_TRUE(sound::RecordingFull());
  }
};

TEST_F(RecordingTest, RecordsSavesAndLoadsTheInput) {
  RecordSound(1, 250);
  ASSERT_EQ(slot, 0);
  WaitUntilFull();
  StopRecordingSound();
  ASSERT_EQ(SoundExists(1), 1);

  // 250 ms of 22050 Hz mono 16-bit audio is 22050 / 4 = 5512 frames, or 11024 bytes.
  const std::size_t bytes = 22050 / 4 * 2;
  SaveSound(1, files.Path("saved.wav").c_str());
  ASSERT_EQ(slot, 0);
  // sox decodes the saved WAVE back to raw samples for a byte comparison.
  const std::string decoded =
      files.Sox("'" + files.Path("saved.wav") + "' -t raw", "saved.raw");
  const std::vector<std::uint8_t> saved = Workspace::Read(decoded);
  ASSERT_EQ(saved.size(), bytes);
  // The saved samples must be exactly the first bytes of the input file.
  EXPECT_TRUE(std::equal(saved.begin(), saved.end(), input.begin()));

  media::SoundFormat format;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  sound::GetSoundData(1, format, buffer, size, 1);
  ASSERT_EQ(size, bytes);
  EXPECT_TRUE(std::equal(buffer, buffer + size, input.begin()));
  sound::GetSoundData(1, format, buffer, size, 0);
  EXPECT_EQ(format.samplesPerSecond, 22050u);
  EXPECT_EQ(format.channels, 1);

  PlaySound(1);
  EXPECT_GT(Render(2000).Rms(0), 0.1);
}

TEST_F(RecordingTest, KeepsRecordingsInAPrivateFolderUntilTheModuleEnds) {
  RecordSound(3, 100);
  WaitUntilFull();
  StopRecordingSound();
  const std::filesystem::path kept = sound::RecordingPath(3);
  ASSERT_TRUE(std::filesystem::exists(kept));
  const auto permissions = std::filesystem::status(kept.parent_path()).permissions();
  // The recordings folder is readable, writable and searchable by its owner only.
  EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  sound::Destructor();
  // Ending the module removes the whole folder, not just the file.
  EXPECT_FALSE(std::filesystem::exists(kept.parent_path()));
}

TEST_F(RecordingTest, ANewRecordingReplacesTheSoundAndTheRunningRecording) {
  const std::string file = files.Sox("-n -r 22050 -c 1 -b 16", "tone.wav", "synth 0.1 sine 440");
  LoadSound(file.c_str(), 1);
  StopRecordingSound();  // nothing runs: nothing happens
  EXPECT_EQ(SoundExists(1), 1);
  RecordSound(1, 5000);
  EXPECT_EQ(SoundExists(1), 0) << "recording over a sound deletes it";
  RecordSound(2, 50);
  WaitUntilFull();
  StopRecordingSound();
  // Recording 2 replaced the running recording into 1, so sound 1 was never created.
  EXPECT_EQ(SoundExists(1), 0);
  EXPECT_EQ(SoundExists(2), 1);
  // Saving the sound that was deleted raises 3004.
  ExpectError(3004, [] { SaveSound(1, "/tmp/never.wav"); });
  // A destination that cannot be written fails and keeps the recording for another try.
  ExpectError(3008, [this] { SaveSound(2, files.Path("no/such/folder.wav").c_str()); });
  // After the failed save, the same recording still saves without error.
  ExpectError(0, [this] { SaveSound(2, files.Path("second.wav").c_str()); });
  EXPECT_TRUE(std::filesystem::exists(files.Path("second.wav")));
}

}  // namespace
}  // namespace vanta::test
