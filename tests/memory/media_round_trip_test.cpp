// Memory blocks with the engine's real media modules, opened headless: pictures made by
// ImageMagick and sounds made by sox go into blocks in the layouts their tools' own raw output
// has, and come back out byte for byte. Sound goes to a loopback device, so no audio output is
// needed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/dsound/audio_device.h"
#include "tests/core/open_engine_test.h"
#include "tests/memory/memory_fixture.h"

namespace vanta::test {
namespace {

namespace fs = std::filesystem;

// Opens the whole engine through OpenEngineTest rather than MemoryTest, so it defines its own
// Bytes helper.
class MediaRoundTripTest : public OpenEngineTest {
 protected:
  fs::path folder;

  void SetUp() override {
    // Loopback is switched on before the engine opens, so the sound module opens on it. It is
    // switched off only after the engine has closed.
    dsound::UseLoopbackDevice(true);
    OpenEngineTest::SetUp();
    if (HasFatalFailure()) return;
    // A random suffix keeps runs that happen at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("vanta-media-blocks-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    OpenEngineTest::TearDown();
    dsound::UseLoopbackDevice(false);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  // The command's stderr is discarded. ASSERT_EQ returns only from Run, so the calling test goes
  // on and fails at its own comparisons.
  static void Run(const std::string& command) {
    ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Bytes(int block) {
    const auto* data = reinterpret_cast<const char*>(MemoryBlockPointer(block));
    return data ? std::string(data, static_cast<std::size_t>(MemoryBlockSize(block))) : "";
  }
};

TEST_F(MediaRoundTripTest, ImagesHoldTheirPicturesRowsAsBgra) {
  // Eight by four pixels at 32 bits give 128 bytes of raw BGRA, which must equal the block after
  // its 12-byte header.
  Run("convert -size 8x4 gradient:'#ff000080'-'#00ffc0ff' -channel A -evaluate set 75% +channel "
      "png32:" + Path("picture.png"));
  Run("convert " + Path("picture.png") + " -depth 8 bgra:" + Path("picture.bgra"));
  LoadImage(Path("picture.png").c_str(), 1);
  ASSERT_EQ(slot, 0);
  MakeMemoryBlockFromImage(1, 1);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(Bytes(1), Words({8, 4, 32}) + FileBytes(Path("picture.bgra")));

  // Image 2 is made from block 1, then read back into a new block 2, so both conversions have to
  // preserve every byte.
  MakeImageFromMemoryBlock(2, 1);
  MakeMemoryBlockFromImage(2, 2);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(Bytes(2), Bytes(1));
}

TEST_F(MediaRoundTripTest, BitmapsAndTheScreenTakeAndGiveTheirRows) {
  std::string pixels;
  // Each of the 16 × 8 pixels gets the bytes i, 3i, 7i, FF, giving 512 bytes in which no row
  // repeats another.
  for (int i = 0; i < 16 * 8; ++i) pixels += std::string{char(i), char(3 * i), char(7 * i), '\xFF'};
  const std::string block = Words({16, 8, 32}) + pixels;
  MakeMemoryBlock(1, static_cast<std::int32_t>(block.size()));
  std::copy(block.begin(), block.end(), reinterpret_cast<char*>(MemoryBlockPointer(1)));
  CreateBitmap(3, 16, 8);
  MakeBitmapFromMemoryBlock(3, 1);
  MakeMemoryBlockFromBitmap(2, 3);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(Bytes(2), block);

  MakeMemoryBlockFromBitmap(4, 0);
  // Bitmap 0 yields 640 × 480 pixels at 32 bits: 12 + 1,228,800 bytes.
  EXPECT_EQ(MemoryBlockSize(4), 12 + 640 * 480 * 4);
  EXPECT_EQ(Bytes(4).substr(0, 12), Words({640, 480, 32}));
  MakeMemoryBlockFromBitmap(5, 9);  // no bitmap 9
  EXPECT_EQ(slot, 1002);
}

TEST_F(MediaRoundTripTest, SoundsHoldTheirFormatAndSamples) {
  // 0.05 s of stereo 16-bit sound at 44100 Hz is 2205 frames × 4 bytes = 8820 bytes.
  Run("sox -n -r 44100 -c 2 -b 16 -e signed-integer " + Path("tone.wav") +
      " synth 0.05 sine 440 sine 660");
  Run("sox " + Path("tone.wav") + " -t raw " + Path("tone.raw"));
  LoadSound(Path("tone.wav").c_str(), 1);
  ASSERT_EQ(slot, 0);
  MakeMemoryBlockFromSound(1, 1);
  ASSERT_EQ(slot, 0);
  // 176400 = 44100 frames per second × 2 channels × 2 bytes.
  EXPECT_EQ(Bytes(1), Words({1, 2, 44100, 176400, 4, 16, 0}) + FileBytes(Path("tone.raw")));

  MakeSoundFromMemoryBlock(2, 1);
  MakeMemoryBlockFromSound(2, 2);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(Bytes(2), Bytes(1));
}

TEST_F(MediaRoundTripTest, MeshesAreNotAvailableYet) {
  MakeMemoryBlockFromMesh(1, 1);
  // The opened engine gives no mesh hooks, so the call raises 116, the same error as with absent
  // services.
  EXPECT_EQ(slot, 116);
}

}  // namespace
}  // namespace vanta::test
