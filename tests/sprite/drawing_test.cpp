// What sprites put on the screen: corners, rotation, scale, mirror and flip, priorities, alpha,
// pasting, the backdrop modes and images deleted or remade under a sprite. Every case reads the
// window after a real frame (or the back buffer for pastes).
#include "tests/image/image_fixture.h"

namespace vanta::test {
namespace {

using SpriteDrawing = EngineTest;

TEST_F(SpriteDrawing, ASpriteCoversExactlyItsImageFromItsPosition) {
  MakeSolidImage(1, 32, 16, Red);
  Sprite(1, 10, 10, 1);
  const Coverage c = CoverageOf(Frame(), Red);
  EXPECT_EQ(c.left, 10);
  EXPECT_EQ(c.top, 10);
  EXPECT_EQ(c.right, 41);
  EXPECT_EQ(c.bottom, 25);
  EXPECT_EQ(c.count, 32 * 16);
  EXPECT_EQ(slot, 0);
}

struct ShapeCase {
  const char* name;
  std::function<void()> shape;
  int left, top, right, bottom;
};

// A 32 x 16 sprite at (100, 100) reshaped by each command; the covered rectangle follows the
// position, offset, size and scale rules (pixel centres at integers).
TEST_F(SpriteDrawing, SizeScaleStretchAndOffsetReshapeTheCoveredRectangle) {
  const ShapeCase cases[] = {
      {"scale 200", [] { ScaleSprite(1, 200); }, 100, 100, 163, 131},
      {"scale 50", [] { ScaleSprite(1, 50); }, 100, 100, 115, 107},
      {"stretch 100 x 300", [] { StretchSprite(1, 100, 300); }, 100, 100, 131, 147},
      {"size 10 x 20", [] { SizeSprite(1, 10, 20); }, 100, 100, 109, 119},
      {"offset 16, 8", [] { OffsetSprite(1, 16, 8); }, 84, 92, 115, 107},
      {"offset with scale 200",
       [] {
         OffsetSprite(1, 16, 8);
         ScaleSprite(1, 200);
       },
       68, 84, 131, 115},
  };
  MakeSolidImage(1, 32, 16, Red);
  for (const ShapeCase& k : cases) {
    SCOPED_TRACE(k.name);
    if (SpriteExist(1)) DeleteSprite(1);
    ClearDisplay(0, 0, 0);
    Sprite(1, 100, 100, 1);
    k.shape();
    const Coverage c = CoverageOf(Frame(), Red);
    EXPECT_EQ(c.left, k.left);
    EXPECT_EQ(c.top, k.top);
    EXPECT_EQ(c.right, k.right);
    EXPECT_EQ(c.bottom, k.bottom);
    EXPECT_EQ(c.count, (k.right - k.left + 1) * (k.bottom - k.top + 1));
  }
  EXPECT_EQ(slot, 0);
}

TEST_F(SpriteDrawing, RotationTurnsTheCornersClockwiseAboutThePosition) {
  // Left half red, right half green.
  MakeImage(1, 32, 16, [](int x, int) { return x < 16 ? Red : Green; });
  Sprite(1, 100, 100, 1);
  RotateSprite(1, 90);
  const Picture shown = Frame();
  // Corners (-0.5, -0.5)-(31.5, 15.5) turned by 90 degrees: x' = -y, y' = x, then moved to
  // (100, 100): x from 84.5 to 100.5, y from 99.5 to 131.5. The image's left edge is now on top.
  const Coverage red = CoverageOf(shown, Red), green = CoverageOf(shown, Green);
  EXPECT_EQ(red.left, 85);
  EXPECT_EQ(red.right, 100);
  EXPECT_EQ(red.top, 100);
  EXPECT_EQ(red.bottom, 115);
  EXPECT_EQ(green.top, 116);
  EXPECT_EQ(green.bottom, 131);
  EXPECT_EQ(red.count + green.count, 512);
}

TEST_F(SpriteDrawing, ANonWholeAngleRotatesByTheSameRuleAsTheTables) {
  MakeSolidImage(1, 40, 40, Red);
  Sprite(1, 200, 200, 1);
  RotateSprite(1, 45.5f);
  const Coverage turned = CoverageOf(Frame(), Red);
  // The square's diagonal (about 56.6) spans the box; its area stays about 1600.
  EXPECT_NEAR(turned.right - turned.left + 1, 56, 2);
  EXPECT_NEAR(turned.count, 1600, 60);
}

TEST_F(SpriteDrawing, MirrorAndFlipReverseTheImage) {
  // Quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
  MakeImage(1, 2, 2, [](int x, int y) {
    const std::uint32_t quadrants[2][2] = {{Red, Green}, {Blue, Yellow}};
    return quadrants[y][x];
  });
  struct Case {
    const char* name;
    bool mirror, flip;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {{"as is", false, false, Red, Green, Blue, Yellow},
                        {"mirrored", true, false, Green, Red, Yellow, Blue},
                        {"flipped", false, true, Blue, Yellow, Red, Green},
                        {"both", true, true, Yellow, Blue, Green, Red}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (SpriteExist(1)) DeleteSprite(1);
    Sprite(1, 50, 50, 1);
    SizeSprite(1, 20, 20);
    if (k.mirror) MirrorSprite(1);
    if (k.flip) FlipSprite(1);
    EXPECT_EQ(SpriteMirrored(1), k.mirror ? 1 : 0);
    EXPECT_EQ(SpriteFlipped(1), k.flip ? 1 : 0);
    const Picture shown = Frame();
    EXPECT_EQ(shown.At(52, 52) | 0xFF000000u, k.topLeft);
    EXPECT_EQ(shown.At(67, 52) | 0xFF000000u, k.topRight);
    EXPECT_EQ(shown.At(52, 67) | 0xFF000000u, k.bottomLeft);
    EXPECT_EQ(shown.At(67, 67) | 0xFF000000u, k.bottomRight);
  }
}

TEST_F(SpriteDrawing, HigherPrioritiesAreDrawnOverLowerOnesWhateverTheirRange) {
  MakeSolidImage(1, 20, 20, Red);
  MakeSolidImage(2, 20, 20, Green);
  MakeSolidImage(3, 20, 20, Blue);
  MakeSolidImage(4, 20, 20, Yellow);
  Sprite(1, 100, 100, 1);
  Sprite(2, 105, 105, 2);
  Sprite(3, 110, 110, 3);
  Sprite(4, 300, 300, 4);
  SetSpritePriority(1, 2);
  SetSpritePriority(2, 0);
  SetSpritePriority(3, 1);
  SetSpritePriority(4, -7);  // drawn too, before the others
  Picture shown = Frame();
  EXPECT_EQ(shown.At(112, 112) | 0xFF000000u, Red);   // all three overlap: priority 2 on top
  EXPECT_EQ(shown.At(122, 122) | 0xFF000000u, Blue);  // green and blue: priority 1 over 0
  EXPECT_EQ(shown.At(305, 305) | 0xFF000000u, Yellow);

  // A huge priority costs nothing more than a small one.
  SetSpritePriority(2, 2000000000);
  shown = Frame();
  EXPECT_EQ(shown.At(112, 112) | 0xFF000000u, Green);
}

TEST_F(SpriteDrawing, AlphaBlendsOnlyWhileTransparencyIsOn) {
  MakeSolidImage(1, 20, 20, Blue);
  MakeSolidImage(2, 20, 20, Red);
  Sprite(1, 100, 100, 1);
  Sprite(2, 100, 100, 2);
  SetSpritePriority(2, 1);
  SetSpriteAlpha(2, 128);
  EXPECT_TRUE(Near(Frame().At(110, 110), 0xFF800080u, 2));

  SetSprite(2, 2, 0);  // transparency off: alpha is ignored
  EXPECT_EQ(Frame().At(110, 110) | 0xFF000000u, Red);
}

TEST_F(SpriteDrawing, DiffuseColourIsMultipliedIntoTheImage) {
  MakeSolidImage(1, 8, 8, White);
  Sprite(1, 10, 10, 1);
  SetSpriteDiffuse(1, 255, 128, 0);
  EXPECT_TRUE(Near(Frame().At(12, 12), 0xFFFF8000u, 1));
  EXPECT_EQ(SpriteGreen(1), 128);
}

// An 8 x 8 picture, opaque red in its left column only, filtered at four times its size: the
// edge pixels blend only with their own side of the picture, never the opposite edge.
TEST_F(SpriteDrawing, FilteredEdgesDoNotWrapAroundThePicture) {
  MakeImage(1, 8, 8, [](int x, int) { return x == 0 ? Red : 0u; });
  SetSpriteFilter(1);
  Sprite(1, 100, 100, 1);
  ScaleSprite(1, 400);
  const Picture shown = Frame();
  for (int y : {100, 115, 131}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(shown.At(100, y), Red);   // all left column, none of the clear right edge
    EXPECT_EQ(shown.At(131, y) & 0xFF0000u, 0u);  // no red from the left edge
  }
  SetSpriteFilter(0);
}

TEST_F(SpriteDrawing, HiddenSpritesAreNotDrawnAndPastedSpritesStayWhereTheyWere) {
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 20, 20, 1);
  HideSprite(1);
  EXPECT_EQ(CoverageOf(Frame(), Red).count, 0);
  PasteSprite(1, 200, 100);
  const Coverage pasted = CoverageOf(BackBuffer(), Red);
  EXPECT_EQ(pasted.left, 200);
  EXPECT_EQ(pasted.top, 100);
  EXPECT_EQ(pasted.count, 100);
  EXPECT_EQ(SpriteVisible(1), 0);
  EXPECT_EQ(SpriteX(1), 20);
}

TEST_F(SpriteDrawing, PasteImageDrawsAtOnceOpaqueUnlessAskedToBlend) {
  // A half-transparent red image pasted over blue.
  MakeSolidImage(1, 16, 16, Blue);
  MakeSolidImage(2, 16, 16, 0x80FF0000u);
  PasteImage(1, 30, 40);
  PasteImage(2, 30, 40);
  Picture back = BackBuffer();
  EXPECT_EQ(back.At(30, 40) | 0xFF000000u, Red);  // transparency off
  const Coverage c = CoverageOf(back, Red);
  EXPECT_EQ(c.left, 30);
  EXPECT_EQ(c.top, 40);
  EXPECT_EQ(c.count, 256);

  PasteImage(1, 30, 40);
  PasteImage(2, 30, 40, 1);
  EXPECT_TRUE(Near(BackBuffer().At(35, 45), 0xFF80007Fu, 2));

  PasteImage(3, 0, 0);
  EXPECT_EQ(slot, 502);
  PasteImage(0, 0, 0);
  EXPECT_EQ(slot, 501);
}

TEST_F(SpriteDrawing, TheFirstSpriteClearsTheScreenToTheBackdropUntilTheLastIsDeleted) {
  MakeSolidImage(1, 10, 10, Red);
  MakeSolidImage(2, 10, 10, Green);
  Sprite(1, 0, 0, 1);
  Frame();
  EXPECT_EQ(Frame().At(320, 240) | 0xFF000000u, Navy);

  // Once no sprite is left, what is drawn stays on the screen.
  DeleteSprite(1);
  Frame();
  PasteImage(2, 300, 200);
  Frame();
  EXPECT_EQ(Frame().At(305, 205) | 0xFF000000u, Green);
}

TEST_F(SpriteDrawing, BackdropModeOneRestoresTheScreenUnderMovingSprites) {
  MakeSolidImage(1, 10, 10, Red);
  MakeSolidImage(2, 100, 100, Green);
  SetSprite(1, 1, 1);
  SetSpriteImage(1, 1);
  PasteImage(2, 0, 0);
  Sprite(1, 10, 10, 1);
  Frame();
  Sprite(1, 60, 60, 1);
  const Picture shown = Frame();
  EXPECT_EQ(shown.At(15, 15) | 0xFF000000u, Green);  // no trail where the sprite was
  EXPECT_EQ(shown.At(65, 65) | 0xFF000000u, Red);
  EXPECT_EQ(shown.At(95, 95) | 0xFF000000u, Green);
}

TEST_F(SpriteDrawing, ASpriteFollowsItsImageWhenTheImageIsDeletedOrMadeAgain) {
  MakeSolidImage(1, 10, 10, Red);
  Sprite(1, 10, 10, 1);
  Frame();
  DeleteImage(1);
  // No texture left: the quad shows its vertex colour.
  EXPECT_EQ(Frame().At(15, 15) | 0xFF000000u, White);

  MakeSolidImage(1, 20, 20, Green);
  const Coverage c = CoverageOf(Frame(), Green);
  EXPECT_EQ(c.count, 400);
  EXPECT_EQ(SpriteWidth(1), 20);
  EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace vanta::test
