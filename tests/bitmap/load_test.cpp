// LoadBitmap with pictures ImageMagick wrote at test time: a new bitmap takes the picture's size,
// an existing one keeps its own and shows the picture's top-left part, the one-argument form
// lands on the screen.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bitmap_fixture.h"

namespace vanta::test {
namespace {

class LoadTest : public BitmapTest {
 protected:
  std::filesystem::path folder;

  void SetUp() override {
    BitmapTest::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("vanta-bitmap-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // 3 x 2: a dark blue-grey field with one pale pixel at (1, 0) and one orange at (2, 1).
    for (const char* name : {"small.png", "small.bmp"})
      Run(std::string("convert -size 3x2 xc:'#102030' -fill '#c0ffee' -draw 'point 1,0' "
                      "-fill '#ff8000' -draw 'point 2,1' -type TrueColor ") + name);
    // 640 x 480: red left half, blue right half, a white top-left pixel.
    Run("convert -size 640x480 xc:red -fill blue -draw 'rectangle 320,0 639,479' "
        "-fill white -draw 'point 0,0' -type TrueColor big.png");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    BitmapTest::TearDown();
  }

  void Run(const std::string& command) const {
    const std::string line = "cd '" + folder.string() + "' && " + command;
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
  }
  std::string Path(const char* name) const { return (folder / name).string(); }
};

TEST_F(LoadTest, NewBitmapTakesThePicturesSizeAndPixels) {
  int id = 5;
  for (const char* name : {"small.png", "small.bmp"}) {
    LoadBitmap(Path(name).c_str(), id);
    EXPECT_EQ(slot, 0) << name;
    EXPECT_EQ(GetCurrentBitmap(), id);
    EXPECT_EQ(BitmapWidth(id), 3);
    EXPECT_EQ(BitmapHeight(id), 2);
    EXPECT_EQ(BitmapDepth(id), 32);
    const Pixels p = Read(id);
    EXPECT_EQ(p.At(0, 0) & 0xFFFFFF, 0x102030u) << name;
    EXPECT_EQ(p.At(1, 0) & 0xFFFFFF, 0xC0FFEEu) << name;
    EXPECT_EQ(p.At(2, 1) & 0xFFFFFF, 0xFF8000u) << name;
    EXPECT_EQ(p.At(0, 1) & 0xFFFFFF, 0x102030u) << name;
    ++id;
  }
}

TEST_F(LoadTest, ExistingBitmapKeepsItsSizeAndShowsTheTopLeft) {
  CreateBitmap(1, 100, 100);
  CreateBitmap(2, 8, 8);
  LoadBitmap(Path("big.png").c_str(), 1);
  EXPECT_EQ(GetCurrentBitmap(), 1);
  EXPECT_EQ(BitmapWidth(1), 100);
  EXPECT_EQ(BitmapHeight(1), 100);
  const Pixels p = Read(1);
  EXPECT_EQ(p.At(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(p.At(99, 99) & 0xFFFFFF, 0xFF0000u);
  // A smaller picture covers only its own rectangle.
  LoadBitmap(Path("small.png").c_str(), 1);
  EXPECT_EQ(Read(1).At(2, 1) & 0xFFFFFF, 0xFF8000u);
  EXPECT_EQ(Read(1).At(3, 1) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(LoadTest, OneArgumentFormLoadsOntoTheScreen) {
  CreateBitmap(1, 10, 10);
  LoadBitmap(Path("big.png").c_str());
  EXPECT_EQ(GetCurrentBitmap(), 0);
  EXPECT_EQ(ReadPoint(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPoint(400, 300), 0xFF0000FFu);
}

TEST_F(LoadTest, UnreadableFilesRaise1003AndChangeNothing) {
  CreateBitmap(1, 10, 10);
  Run("printf 'not a picture' > broken.png");
  for (const char* name : {"missing.png", "broken.png"}) {
    LoadBitmap(Path(name).c_str(), 2);
    EXPECT_EQ(TakeError(), 1003) << name;
    EXPECT_EQ(BitmapExist(2), 0);
    EXPECT_EQ(GetCurrentBitmap(), 1);
  }
}

}  // namespace
}  // namespace vanta::test
