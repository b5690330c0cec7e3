// Text drawn on the screen, read back from the device: where the glyphs land against the box
// TextWidth and TextHeight report, centring, backgrounds, colours, batches and 3D text.
#include <algorithm>
#include <string>

#include "engine/text/text_state.h"
#include "platform/gpu/renderer_counters.h"
#include "tests/text/text_fixture.h"

namespace vanta::test {
namespace {

// Both values are 0x00RRGGBB, the form Screen::at returns after masking off the top byte; with
// kBlack as the ground, InkBox finds everything drawn over the black clear that Blank leaves.
constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF;

TEST_F(TextTest, GlyphsLieInsideTheMeasuredBoxInEveryFaceSizeAndStyle) {
  // Each case pairs a face and a cell size with a style setter; the sizes run from 12 up to 100,
  // the largest size SetTextSize keeps.
  const struct {
    const char* face;
    unsigned size;
    void (*style)();
  } cases[] = {
      {"Liberation Sans", 20, SetTextToNormal}, {"Arial", 40, SetTextToBold},
      {"Times New Roman", 14, SetTextToNormal}, {"Courier New", 33, SetTextToBold},
      {"DejaVu Sans", 100, SetTextToNormal},    {"Fixedsys", 12, SetTextToNormal},
  };
  // The capitals and the descenders g, j, p, q and y carry ink to both the top and the bottom of
  // the cell, which the fill checks below rely on.
  const char* sample = "Hello, gjpqy World!";
  for (const auto& c : cases) {
    // One loop body runs all six cases, so the trace tags each failure with the face and size that
    // produced it.
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size));
    Blank(c.face, c.size);
    c.style();
    TextAt(100, 200, sample);
    const Box ink = InkBox(ReadScreen(), kBlack);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 200);
    // The edge is clamped to 640, the screen width, because at the larger sizes the sample runs
    // off the right of the screen and the box would reach past the last column.
    EXPECT_LE(ink.right, std::min(100 + TextWidth(sample), 640));
    EXPECT_LE(ink.bottom, 200 + TextHeight(sample));
    // The glyphs fill the box: the first starts near its left edge, the text reaches near the
    // right and the descenders near the bottom.
    EXPECT_LE(ink.left - 100, static_cast<int>(c.size) / 4 + 1);
    // Up to half the cell size may stay empty at the right: at size 33 the ink must reach within
    // 16 pixels of the clamped edge.
    EXPECT_GE(ink.right, std::min(100 + TextWidth(sample), 640) - static_cast<int>(c.size) / 2);
    // At size 20 the ink must reach row 215 (200 + 20 * 3 / 4); only the descenders get that low.
    EXPECT_GE(ink.bottom, 200 + TextHeight(sample) * 3 / 4);
  }
}

TEST_F(TextTest, TheMeasuredBoxIsTheCellHeightAndTheSumOfAdvances) {
  Blank("Liberation Sans", 20);
  // With no character set given to SetTextFont, the size is a pixel cell height, so the height
  // equals the size set.
  EXPECT_EQ(TextHeight("Hello"), 20);
  EXPECT_EQ(TextWidth("Hello"), TextWidth("He") + TextWidth("llo"));
  EXPECT_EQ(TextWidth("He\tl\nlo"), TextWidth("Hello"));  // control characters count nothing
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextHeight(""), 0);
  // A string made only of control characters measures 0 high, the same as the empty string.
  EXPECT_EQ(TextHeight("\n\t"), 0);
  SetTextSize(40);
  EXPECT_EQ(TextHeight("x"), 40);
  EXPECT_GT(TextWidth("Hello"), 0);
}

TEST_F(TextTest, CenteredTextStartsHalfItsWidthLeftTruncatedTowardZero) {
  Blank();
  const char* text = "Centre";
  const int width = TextWidth(text);
  // CenterText subtracts half the width with integer division, which truncates: a width of 61
  // starts the text at 320 - 30 = 290, and the screens are compared pixel for pixel.
  CenterText(320, 10, text);
  const Screen centred = ReadScreen();
  // The clear leaves the second screen holding only the reference text.
  ClearDisplay(0, 0, 0);
  TextAt(320 - width / 2, 10, text);
  EXPECT_EQ(ReadScreen().pixels, centred.pixels);
  const Box ink = InkBox(centred, kBlack);
  // The ink's midpoint may sit 3 pixels off the centre, because the ink need not fill the measured
  // width evenly.
  EXPECT_LE(std::abs((ink.left + ink.right) / 2 - 320), 3);
}

TEST_F(TextTest, SizesAndStylesChangeTheDrawnGlyphs) {
  // Each call starts from a fresh Blank, so the size and style from the previous call carry
  // nothing over, and it returns a full copy of the screen.
  auto drawn = [](unsigned size, void (*style)()) {
    Blank("Liberation Sans", size);
    style();
    TextAt(10, 10, "Wave");
    return ReadScreen();
  };
  const Screen normal = drawn(20, SetTextToNormal);
  const Screen bold = drawn(20, SetTextToBold);
  const Screen italic = drawn(20, SetTextToItalic);
  const Screen large = drawn(40, SetTextToNormal);
  // Blank sets white ink on black, so more white pixels means heavier strokes.
  EXPECT_GT(CountPixels(bold, kWhite), CountPixels(normal, kWhite));
  EXPECT_NE(italic.pixels, normal.pixels);
  const Box small = InkBox(normal, kBlack), big = InkBox(large, kBlack);
  // Doubling the size must grow the ink by more than half in each direction: a word 50 pixels wide
  // at size 20 must be wider than 75 at size 40.
  EXPECT_GT(big.right - big.left, (small.right - small.left) * 3 / 2);
  EXPECT_GT(big.bottom - big.top, (small.bottom - small.top) * 3 / 2);
}

TEST_F(TextTest, AnOpaqueBackgroundFillsTheTextBoxWithThePaperColour) {
  Blank();
  // The colours carry a full alpha byte; the screen reads back without it, so this ink appears as
  // 0xFFFF00.
  GetCoreData()->InkColour = 0xFFFFFF00u;   // yellow text
  GetCoreData()->PaperColour = 0xFF0000FFu; // on blue
  SetTextOpaque();
  // The background type is 0 until SetTextOpaque sets it to 1.
  EXPECT_EQ(TextBackgroundType(), 1);
  TextAt(50, 60, "Box");
  const Screen s = ReadScreen();
  const int w = TextWidth("Box"), h = TextHeight("Box");
  int yellow = 0;
  // Every pixel of the measured box must be exactly paper or exactly ink, so no blended edge
  // colour is accepted.
  for (int y = 60; y < 60 + h; ++y)
    for (int x = 50; x < 50 + w; ++x) {
      const std::uint32_t p = s.at(x, y);
      ASSERT_TRUE(p == 0x0000FF || p == 0xFFFF00) << x << "," << y << " " << std::hex << p;
      yellow += p == 0xFFFF00;
    }
  // More than 20 ink pixels show that text was drawn on the paper and the box is not only
  // background.
  EXPECT_GT(yellow, 20);
  const Box painted = InkBox(s, kBlack);
  EXPECT_GE(painted.left, 50);
  EXPECT_GE(painted.top, 60);
  // The painted area may reach one row below the measured height.
  EXPECT_LE(painted.bottom, 60 + h + 1);

  SetTextTransparent();
  ClearDisplay(0, 0, 0);
  TextAt(50, 60, "Box");
  // Once transparency is back on, no paper colour appears anywhere.
  EXPECT_EQ(CountPixels(ReadScreen(), 0x0000FF), 0);
}

TEST_F(TextTest, TextTakesTheInkColourAndBlackInkStaysVisibleOverNoPaper) {
  const struct {
    Colour ink, paper;
    std::uint32_t clearTo, expected;
  } cases[] = {
      {0xFFFF0000u, 0, 0x000000, 0xFF0000},         // colour from the vertices
      {0xFF00FF00u, 0xFF000000u, 0x000000, 0x00FF00},  // colour from the atlas
      {0xFF000000u, 0, 0xFFFFFF, 0x010101},          // black ink drawn as 1, 1, 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Blank();
    // Splits the 0x00RRGGBB clear colour into the three channels ClearDisplay takes, so 0xFFFFFF
    // becomes 255, 255, 255.
    ClearDisplay((c.clearTo >> 16) & 255, (c.clearTo >> 8) & 255, c.clearTo & 255);
    GetCoreData()->InkColour = c.ink;
    GetCoreData()->PaperColour = c.paper;
    TextAt(20, 20, "Ink");
    const Screen s = ReadScreen();
    EXPECT_GT(CountPixels(s, c.expected), 20);
    // Every pixel is either the clear colour or the exact ink colour, so no blended edges exist;
    // in the last case black ink is found as 0x010101 on the white clear.
    EXPECT_EQ(CountPixels(s, c.clearTo) + CountPixels(s, c.expected), s.width * s.height);
  }
}

// 120 characters drawn 50 at a time take three draw calls: 50, 50 and 20.
TEST_F(TextTest, LongTextsAreDrawnFiftyCharactersAtATime) {
  Blank();
  const std::string text(120, 'x');
  // Flushing here and after the text leaves only the calls issued for this text between the two
  // readings of the counter.
  display::GetDevice()->Flush();
  const std::uint64_t before = gpu::DrawCallsIssued();
  TextAt(0, 0, text.c_str());
  display::GetDevice()->Flush();
  EXPECT_EQ(gpu::DrawCallsIssued() - before, 3u);
  const Box ink = InkBox(ReadScreen(), kBlack);
  // The ink must reach nine tenths of the measured width, which shows the last batch was drawn;
  // when that point is past column 639 the target drops to 600.
  EXPECT_GT(ink.right, TextWidth(text.c_str()) * 9 / 10 > 639 ? 600 : TextWidth(text.c_str()) * 9 / 10);
}

TEST_F(TextTest, ALineFeedStartsANewLineOneCellLower) {
  Blank("Liberation Sans", 20);
  TextAt(30, 40, "top\nlow");
  const Screen both = ReadScreen();
  ClearDisplay(0, 0, 0);
  TextAt(30, 40, "top");
  TextAt(30, 40 + 21, "low");  // the space glyph's cell is its height plus one texel
  // The line feed moves down by the space glyph's cell and back to the starting x, matching two
  // separate draws.
  EXPECT_EQ(ReadScreen().pixels, both.pixels);
}

TEST_F(TextTest, LateGlyphsOfLargeSizesKeepTheirPlaceInTheAtlas) {
  Blank("DejaVu Sans", 100);
  // At the largest size the atlas is fullest, so each glyph's texture coordinates must still end
  // at or before 1.
  const text::FontAtlas& atlas = text::State().atlas;
  for (int code = text::FirstGlyph; code <= text::LastGlyph; ++code) {
    ASSERT_LE(atlas.glyphs[code].bottom, 1.0f) << code;
    ASSERT_LE(atlas.glyphs[code].right, 1.0f) << code;
  }
  TextAt(0, 0, "\xFE\xFF");  // þ ÿ: the last cells of the atlas
  const Box ink = InkBox(ReadScreen(), kBlack);
  EXPECT_FALSE(ink.empty());
  // Drawn from x = 0, the ink of the last atlas cells stays inside their measured width.
  EXPECT_LE(ink.right, TextWidth("\xFE\xFF"));
}

TEST_F(TextTest, TextIn3DIsPlacedByItsPositionMatrix) {
  Blank("Liberation Sans", 40);
  ClearDisplay(255, 255, 255);
  Text3D("Hi");  // the position matrix starts at zero: nothing is seen
  EXPECT_EQ(CountPixels(ReadScreen(), kWhite), 640 * 480);
  const float scale = 0.02f;  // world units to clip space (view and projection are identities)
  // The scale goes on the diagonal and the last row holds the translation, which puts the text at
  // clip x and y of 0, the middle of the screen, at depth 0.5.
  const float matrix[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1, 0, 0, 0, 0.5f, 1};
  PositionText3D(matrix);
  gpu::Device* device = display::GetDevice();
  device->SetRenderState(gpu::rs::Lighting, 0);
  device->SetTransform(gpu::ts::View, gpu::Matrix{});  // camera 0's frames set its own
  device->SetTransform(gpu::ts::Projection, gpu::Matrix{});
  Text3D("Hi");
  // The screen was cleared to white, so white is the ground here.
  const Box ink = InkBox(ReadScreen(), kWhite);
  ASSERT_FALSE(ink.empty());
  // The text starts at the centre of the screen and runs right and down.
  EXPECT_GE(ink.left, 318);
  EXPECT_GE(ink.top, 238);
}

TEST_F(TextTest, DoubleByteTextIsDrawnOntoTheSurface) {
  Blank();
  // Character set 128 makes the text double-byte, so each pair of bytes in the string is read as
  // one character.
  SetTextFont("Droid Sans Fallback", 128);
  GetCoreData()->InkColour = 0xFF00FF00u;
  const char* japanese = "\x93\xFA\x96\x7B";  // two kanji in the Japanese code page
  TextAt(40, 50, japanese);
  const Screen s = ReadScreen();
  const Box ink = InkBox(s, kBlack);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 40);
  EXPECT_GE(ink.top, 50);
  EXPECT_LE(ink.right, 40 + TextWidth(japanese));
  EXPECT_LE(ink.bottom, 50 + TextHeight(japanese));
  // Only green ink and the black clear may appear, with no blended colours.
  EXPECT_EQ(CountPixels(s, 0x00FF00) + CountPixels(s, kBlack), s.width * s.height);
}

TEST_F(TextTest, ADeviceResetRebuildsTheAtlasFromTheInitialSettings) {
  Blank("Liberation Sans", 30);
  ResetDisplay(640, 480, 32);
  // After the reset the size is back to 12, the engine's starting size, not the 30 set before.
  EXPECT_EQ(TextSize(), 12u);
  GetCoreData()->InkColour = 0xFFFFFFFFu;
  ClearDisplay(0, 0, 0);
  TextAt(10, 10, "after reset");
  EXPECT_FALSE(InkBox(ReadScreen(), kBlack).empty());
  // The rebuilt atlas still measures and draws the text inside its box.
  EXPECT_LE(InkBox(ReadScreen(), kBlack).right, 10 + TextWidth("after reset"));
}

}  // namespace
}  // namespace vanta::test
