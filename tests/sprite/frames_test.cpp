// Sprites cut from a sheet of frames (CreateAnimatedSprite): choosing, playing and mirroring
// frames, and keeping the frame size when other images come and go.
#include "tests/image/image_fixture.h"

namespace vanta::test {
namespace {

class SpriteFrames : public EngineTest {
 protected:
  // 4 x 2 frames of 8 x 8: red, green, blue, yellow / cyan, magenta, white, grey.
  void MakeSheet() {
    Run("convert -size 8x8 xc:red xc:lime xc:blue xc:yellow +append "
        "\\( -size 8x8 xc:cyan xc:magenta xc:white 'xc:#808080' +append \\) -append sheet.png");
    CreateAnimatedSprite(1, Path("sheet.png").c_str(), 4, 2, 10);
    ASSERT_EQ(slot, 0);
    Sprite(1, 20, 30, 10);
  }
  // The colour the sprite shows at its middle.
  std::uint32_t Shown() { return Frame().At(24, 34) | 0xFF000000u; }
};

constexpr std::uint32_t Cyan = 0xFF00FFFFu, Magenta = 0xFFFF00FFu, Grey = 0xFF808080u;

TEST_F(SpriteFrames, EachFrameShowsItsCellOfTheSheet) {
  MakeSheet();
  EXPECT_EQ(SpriteFrame(1), 1);
  EXPECT_EQ(SpriteWidth(1), 8);
  const Coverage first = CoverageOf(Frame(), Red);
  EXPECT_EQ(first.left, 20);
  EXPECT_EQ(first.top, 30);
  EXPECT_EQ(first.count, 64);
  const std::uint32_t cells[8] = {Red, Green, Blue, Yellow, Cyan, Magenta, White, Grey};
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE(frame);
    SetSpriteFrame(1, frame);
    EXPECT_EQ(SpriteFrame(1), frame);
    EXPECT_EQ(Shown(), cells[frame - 1]);
  }
  // Frames past the last (or before the first) are refused.
  for (const int frame : {9, 0, -3}) {
    SetSpriteFrame(1, frame);
    EXPECT_EQ(SpriteFrame(1), 8);
  }
  EXPECT_EQ(Shown(), Grey);
  EXPECT_EQ(slot, 0);
}

TEST_F(SpriteFrames, PlayingStepsThroughTheRangeAndWraps) {
  MakeSheet();
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 4; ++i) {
    PlaySprite(1, 2, 4, 0);
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{Green, Blue, Yellow, Green}));
}

TEST_F(SpriteFrames, MirrorAndFlipReverseWithinTheFrame) {
  // Frame 1 of this sheet: left half red, right half blue, bottom row green.
  Run("convert -size 4x8 xc:red xc:blue +append -fill lime -draw 'rectangle 0,7 7,7' "
      "\\( -size 8x8 xc:black \\) +append sheet.png");
  CreateAnimatedSprite(1, Path("sheet.png").c_str(), 2, 1, 10);
  Sprite(1, 20, 30, 10);
  ScaleSprite(1, 400);  // 32 x 32 on screen
  EXPECT_EQ(Frame().At(22, 32) | 0xFF000000u, Red);
  MirrorSprite(1);
  Picture shown = Frame();
  EXPECT_EQ(shown.At(22, 32) | 0xFF000000u, Blue);
  EXPECT_EQ(shown.At(50, 32) | 0xFF000000u, Red);
  MirrorSprite(1);
  FlipSprite(1);
  shown = Frame();
  EXPECT_EQ(shown.At(22, 32) | 0xFF000000u, Green);  // the bottom row is now on top
  EXPECT_EQ(shown.At(22, 50) | 0xFF000000u, Red);
}

TEST_F(SpriteFrames, OtherImagesLoadedLaterLeaveTheFrameSizeAlone) {
  MakeSheet();
  MakeSolidImage(2, 100, 100, White);
  Run("convert -size 50x50 xc:blue other.png");
  LoadImage(Path("other.png").c_str(), 3);
  EXPECT_EQ(SpriteWidth(1), 8);
  EXPECT_EQ(SpriteHeight(1), 8);
  Sprite(1, 200, 200, 10);
  EXPECT_EQ(CoverageOf(Frame(), Red).count, 64);
}

}  // namespace
}  // namespace vanta::test
