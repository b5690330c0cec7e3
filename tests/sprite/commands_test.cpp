// Sprite commands and queries: their error numbers, collision, frames and animation of plain
// sprites, cloning and the values queries report.
#include "tests/image/image_fixture.h"

namespace vanta::test {
namespace {

using SpriteCommands = EngineTest;

// Each case must raise its own number without changing sprite 1 or creating sprites 3 or 7.
TEST_F(SpriteCommands, BadArgumentsRaiseTheirNumbersAndLeaveTheSpriteAlone) {
  MakeSolidImage(1, 8, 8, Red);
  Sprite(1, 5, 6, 1);
  struct Case {
    const char* name;
    std::function<void()> command;
    int error;
  };
  const Case cases[] = {
      {"sprite 0", [] { Sprite(0, 0, 0, 1); }, 301},
      {"sprite 22000001", [] { ShowSprite(22000001); }, 301},
      {"missing sprite", [] { RotateSprite(2, 5); }, 302},
      {"image out of range", [] { Sprite(1, 0, 0, 0); }, 501},
      {"image missing for a new sprite", [] { Sprite(3, 0, 0, 9); }, 501},
      {"backdrop mode 3", [] { SetSprite(1, 3, 1); }, 303},
      {"transparency 2", [] { SetSprite(1, 0, 2); }, 304},
      {"scale 250001", [] { ScaleSprite(1, 250001); }, 311},
      {"stretch -1", [] { StretchSprite(1, 100, -1); }, 311},
      {"negative size", [] { SizeSprite(1, -1, 5); }, 312},
      {"alpha 256", [] { SetSpriteAlpha(1, 256); }, 314},
      {"diffuse 256", [] { SetSpriteDiffuse(1, 0, 256, 0); }, 315},
      {"delay above 22000000", [] { PlaySprite(1, 1, 2, 22000001); }, 316},
      {"corner 4", [] { SetSpriteTextureCoord(1, 4, 0, 0); }, 317},
      {"clone onto itself", [] { CloneSprite(1, 1); }, 321},
      {"clone out of range", [] { CloneSprite(1, 0); }, 301},
      {"frame above 22000000", [] { SetSpriteFrame(1, 22000001); }, 501},
      {"animated: exists", [] { CreateAnimatedSprite(1, "x.png", 2, 2, 5); }, 321},
      {"animated: across 0", [] { CreateAnimatedSprite(7, "x.png", 0, 2, 5); }, 318},
      {"animated: down 0", [] { CreateAnimatedSprite(7, "x.png", 2, 0, 5); }, 319},
      {"animated: image 22000001", [] { CreateAnimatedSprite(7, "x.png", 2, 2, 22000001); }, 320},
      {"animated: no such file", [] { CreateAnimatedSprite(7, "no such file.png", 2, 2, 5); }, 300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Cleared before each case, so a case that raises nothing reads 0 rather than the previous
    // case's number.
    slot = 0;
    k.command();
    EXPECT_EQ(slot, k.error);
  }
  // Sprite 1 keeps its position, scale and alpha after every failing command.
  EXPECT_EQ(SpriteX(1), 5);
  EXPECT_EQ(SpriteY(1), 6);
  EXPECT_EQ(SpriteScaleX(1), 100);
  EXPECT_EQ(SpriteAlpha(1), 255);
  EXPECT_EQ(SpriteExist(3), 0);
  EXPECT_EQ(SpriteExist(7), 0);

  // Queries on a missing sprite answer -1, or 0 for the yes/no ones.
  slot = 0;
  EXPECT_EQ(SpriteX(2), -1);
  EXPECT_EQ(slot, 302);
  EXPECT_EQ(SpriteMirrored(2), 0);
  // Even the existence query raises the range error 301 for sprite 0, while still answering 0.
  EXPECT_EQ(SpriteExist(0), 0);
  EXPECT_EQ(slot, 301);
}

TEST_F(SpriteCommands, QueriesReportWhatTheCommandsSet) {
  MakeSolidImage(4, 32, 16, Red);
  Sprite(3, 7, 9, 4);
  EXPECT_EQ(SpriteImage(3), 4);
  EXPECT_EQ(SpriteWidth(3), 32);
  EXPECT_EQ(SpriteHeight(3), 16);
  ScaleSprite(3, 150);
  // Scale 150 gives 32 × 1.5 = 48 wide; SizeSprite then sets the size outright.
  EXPECT_EQ(SpriteWidth(3), 48);
  EXPECT_EQ(SpriteScaleY(3), 150);
  SizeSprite(3, 11, 13);
  EXPECT_EQ(SpriteWidth(3), 11);
  EXPECT_EQ(SpriteHeight(3), 13);
  OffsetSprite(3, 2, 3);
  EXPECT_EQ(SpriteOffsetY(3), 3);
  RotateSprite(3, 90);
  MoveSprite(3, 10);  // 90 degrees points right
  // 7 + 10 = 17 on x, with y unchanged at 9.
  EXPECT_EQ(SpriteX(3), 17);
  EXPECT_EQ(SpriteY(3), 9);
  EXPECT_FLOAT_EQ(SpriteAngle(3), 90.0f);
  RotateSprite(3, 0);
  MoveSprite(3, 4);  // 0 degrees points up
  // Moving up 4 from y 9 gives 5.
  EXPECT_EQ(SpriteY(3), 5);
  SetSpriteAlpha(3, 77);
  EXPECT_EQ(SpriteAlpha(3), 77);
  HideAllSprites();
  EXPECT_EQ(SpriteVisible(3), 0);
  ShowAllSprites();
  EXPECT_EQ(SpriteVisible(3), 1);
  EXPECT_EQ(slot, 0);
}

TEST_F(SpriteCommands, CollisionComparesBoundingBoxes) {
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 0, 0, 1);
  Sprite(2, 100, 100, 1);
  Sprite(3, 5, 5, 1);
  Sprite(4, 8, 0, 1);
  // Sprites 1 and 3 are both 10 × 10, spanning 0 to 9 and 5 to 14, so their boxes overlap.
  EXPECT_EQ(SpriteCollision(1, 3), 3);
  EXPECT_EQ(SpriteCollision(1, 2), 0);
  EXPECT_EQ(SpriteCollision(1, 0), 3);  // the first in creation order
  EXPECT_EQ(SpriteCollision(2, 0), 0);
  RotateSprite(2, 45);                  // a turned box still has its corners' extent
  // The 45-degree turn about the position spreads the box from about x 9 to 23 rather than 16 to
  // 25, reaching sprite 1's span of 0 to 9.
  Sprite(2, 16, 4, 1);
  EXPECT_EQ(SpriteCollision(1, 2), 2);

  // An image-less sprite collides with nothing.
  SetSprite(5, 0, 1);
  EXPECT_EQ(SpriteCollision(5, 1), 0);

  slot = 0;
  // A missing second sprite makes SpriteCollision answer -1 and raise 302.
  EXPECT_EQ(SpriteCollision(1, 9), -1);
  EXPECT_EQ(slot, 302);
  slot = 0;
  EXPECT_EQ(SpriteHit(1, 9), 0);  // a missing other is no hit and no error
  EXPECT_EQ(slot, 0);
}

TEST_F(SpriteCommands, SpriteHitReportsAnOverlapOnceUntilItEnds) {
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 0, 0, 1);
  Sprite(2, 50, 0, 1);
  EXPECT_EQ(SpriteHit(1, 2), 0);
  Sprite(2, 5, 0, 1);
  // The first check during the overlap reports sprite 2; the next checks return 0, even when
  // asking about any sprite with 0, until the sprites part.
  EXPECT_EQ(SpriteHit(1, 2), 2);
  EXPECT_EQ(SpriteHit(1, 2), 0);
  EXPECT_EQ(SpriteHit(1, 0), 0);
  Sprite(2, 50, 0, 1);
  EXPECT_EQ(SpriteHit(1, 2), 0);
  Sprite(2, 5, 0, 1);
  // Once the sprites have parted and met again, the new overlap is reported, here through the
  // any-sprite query.
  EXPECT_EQ(SpriteHit(1, 0), 2);
}

TEST_F(SpriteCommands, APlainSpritesFramesAreImageNumbers) {
  MakeSolidImage(1, 10, 10, Red);
  MakeSolidImage(2, 12, 12, Green);
  MakeSolidImage(3, 14, 14, Blue);
  Sprite(1, 20, 20, 1);
  SetSpriteFrame(1, 3);
  EXPECT_EQ(SpriteFrame(1), 3);
  // Width follows the frame's image: image 3 is 14 wide, and 14 × 14 = 196 blue pixels.
  EXPECT_EQ(SpriteWidth(1), 14);
  EXPECT_EQ(CoverageOf(Frame(), Blue).count, 196);

  SetSpriteFrame(1, 4);  // no image 4: nothing changes
  EXPECT_EQ(SpriteImage(1), 3);

  // With no delay every call steps on, wrapping from the last frame to the first.
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    PlaySprite(1, 1, 3, 0);
    seen.push_back(SpriteFrame(1));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));
  // A long delay holds the frame.
  PlaySprite(1, 1, 3, 22000000);
  // The loop ended on frame 2, and the long delay keeps it there.
  EXPECT_EQ(SpriteFrame(1), 2);
  EXPECT_EQ(slot, 0);
}

TEST_F(SpriteCommands, ClonesAreIndependentCopies) {
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 30, 40, 1);
  SetSpriteAlpha(1, 99);
  CloneSprite(1, 2);
  Sprite(2, 300, 40, 1);
  EXPECT_EQ(SpriteX(1), 30);
  EXPECT_EQ(SpriteX(2), 300);
  // The clone takes sprite 1's alpha of 99, but moving it leaves sprite 1 where it was.
  EXPECT_EQ(SpriteAlpha(2), 99);
  DeleteSprite(1);
  EXPECT_EQ(SpriteExist(2), 1);
  const Picture shown = Frame();  // over the black screen
  // Red at alpha 99 over black gives 255 × 99 / 255 = 99, that is 0x63, in the red channel.
  EXPECT_TRUE(Near(shown.At(305, 45), 0xFF630000u, 2));
  // Nothing remains where the deleted original stood.
  EXPECT_EQ(shown.At(35, 45) | 0xFF000000u, Black);
  EXPECT_EQ(slot, 0);
}

TEST_F(SpriteCommands, ADeviceResetLosesEverySprite) {
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 30, 40, 1);
  ResetDisplay(640, 480, 32);
  EXPECT_EQ(SpriteExist(1), 0);
  EXPECT_EQ(ImageExist(1), 0);
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 30, 40, 1);
  // After the reset, a remade image and sprite draw normally: 10 × 10 = 100 red pixels.
  EXPECT_EQ(CoverageOf(Frame(), Red).count, 100);
}

}  // namespace
}  // namespace vanta::test
