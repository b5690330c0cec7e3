// The sound module opened on a loopback device, so a test hears exactly what was mixed, and
// helpers that make sound files with sox in a folder of the test's own. The music tests use
// the same helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/sound/module.h"
#include "platform/dsound/audio_device.h"
#include "vanta/vanta.h"

namespace vanta::test {

// Stereo float frames heard from the loopback device.
struct Heard {
  std::vector<float> samples;  // left, right interleaved
  std::size_t Frames() const { return samples.size() / 2; }
  float Left(std::size_t frame) const { return samples[2 * frame]; }
  float Right(std::size_t frame) const { return samples[2 * frame + 1]; }
  double Rms(int channel, std::size_t from = 0, std::size_t to = SIZE_MAX) const {
    double sum = 0;
    to = std::min(to, Frames());
    for (std::size_t i = from; i < to; ++i) sum += samples[2 * i + channel] * samples[2 * i + channel];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
  }
};

class Workspace {
 public:
  Workspace() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("vanta-sound-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  static void Run(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
  }
  // sox <input and output options> <folder/output> <effects>; the output's path.
  std::string Sox(const std::string& options, const std::string& output,
                  const std::string& effects = "") const {
    Run("sox " + options + " '" + Path(output) + "' " + effects);
    return Path(output);
  }
  static std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream file(Path(name), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path folder_;
};

// Mixes `frames` frames, calling `update` every `slice` frames as frames of a program would.
template <typename UpdateFn>
Heard RenderFrames(std::size_t frames, std::size_t slice, UpdateFn update) {
  Heard heard;
  heard.samples.resize(frames * 2);
  for (std::size_t at = 0; at < frames; at += slice) {
    const std::size_t n = std::min(slice, frames - at);
    EXPECT_TRUE(dsound::RenderLoopback(heard.samples.data() + 2 * at, static_cast<int>(n)));
    update();
  }
  return heard;
}

// A module opened the way the core opens it (constructor, error slot, core record), on a
// loopback device, with a folder for the test's files.
class LoopbackTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;
  Workspace files;

  void OpenModule(void (*constructor)(void*), void (*setErrorHandler)(std::int32_t*),
                  void (*passCoreData)(CoreData*)) {
    dsound::UseLoopbackDevice(true);
    SetErrorSlot(&slot);
    constructor(nullptr);
    setErrorHandler(&slot);
    passCoreData(GetCoreData());
    ASSERT_TRUE(dsound::DeviceOpen()) << "no loopback audio device";
  }
  void TearDown() override { dsound::UseLoopbackDevice(false); }

  // Raises `expected` (0: none) from `command`, starting from a clear slot.
  template <typename Command>
  void ExpectError(int expected, Command command) {
    slot = 0;
    command();
    EXPECT_EQ(slot, expected);
  }
};

class SoundTest : public LoopbackTest {
 protected:
  void SetUp() override {
    OpenModule(sound::Constructor, sound::SetErrorHandler, sound::PassCoreData);
    ASSERT_TRUE(sound::State().initialised);
  }
  void TearDown() override {
    sound::Destructor();
    LoopbackTest::TearDown();
  }

  Heard Render(std::size_t frames, std::size_t slice = 256) {
    return RenderFrames(frames, slice, sound::Update);
  }
};

}  // namespace vanta::test
