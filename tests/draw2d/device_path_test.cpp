// Clears, boxes, lines, gradient boxes and CopyArea on the screen and on a 16-bit bitmap, read
// back from the surface: edges of boxes and lines, overlapping copies, sources past the edge.
#include <cstdlib>
#include <string>

#include "part_rules.h"

namespace vanta::test {
namespace {

// A parameter of Unknown draws on the screen. Any other format is set as the bitmap format, and a
// 90x70 bitmap 1 becomes the target. Each test starts from opaque black and compares the target
// with a Model.
class DevicePathTest : public EngineTest, public ::testing::WithParamInterface<gpu::Format> {
 protected:
  int width = 0, height = 0, bytes = 0;
  static constexpr Colour kBackground = 0xFF000000u;

  void SetUp() override {
    EngineTest::SetUp();
    if (GetParam() != gpu::format::Unknown) {
      SetBitmapFormat(static_cast<int>(GetParam()));
      CreateBitmap(1, 90, 70);
    }
    ClearScreen(kBackground);
    const Pixels p = Current();
    width = p.width;
    height = p.height;
    bytes = p.bytes;
  }

  // The model starts as a snapshot of the target, so a test only has to draw its own changes into
  // it.
  Model Expected() const {
    Model m;
    m.pixels = Current();
    return m;
  }
};

TEST_P(DevicePathTest, ClearScreenFillsEverything) {
  ClearScreen(0xFFFF0000u);
  Model model = Expected();
  model.Box(0, 0, width, height, 0xFFFF0000u);
  EXPECT_TRUE(SamePixels(model.pixels, Current()));
}

TEST_P(DevicePathTest, BoxesExcludeTheirRightAndBottomEdgesAndAreCut) {
  const struct {
    int l, t, r, b;
  } boxes[] = {{2, 3, 10, 8},   {10, 10, 10, 20},     {20, 20, 15, 25},
               {-5, -5, 3, 3},  {width - 3, height - 3, width + 10, height + 10},
               {30, 40, 31, 41}};
  Model model = Expected();
  Colour ink = 0xFF0000FFu;
  for (const auto& b : boxes) {
    // XOR with 0x00FF00FF turns 0xFF0000FF into 0xFFFF0000 and back again, so neighbouring boxes
    // get different inks. The first box is red.
    ink ^= 0x00FF00FFu;
    SetInk(ink, 0);
    DrawBox(b.l, b.t, b.r, b.b);
    // Each box, including the zero-width one, the reversed one and those crossing the edges, goes
    // into the model as well, so the target has to match whatever Model::Box makes of it.
    model.Box(b.l, b.t, b.r, b.b, ink);
  }
  EXPECT_TRUE(SamePixels(model.pixels, Current()));
}

TEST_P(DevicePathTest, LinesLightTheirFirstPixelButNotTheirLast) {
  SetInk(0xFFFFFFFFu, 0);
  Model model = Expected();
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {{10, 5, 20, 5}, {30, 2, 30, 12}, {40, 0, 48, 8}, {-5, 15, 5, 15}};
  for (const auto& l : lines) {
    DrawLine(l.x1, l.y1, l.x2, l.y2);
    // The model lights steps pixels from the start, moving by the sign of each delta. {10,5,20,5}
    // lights x 10..19, and {40,0,48,8} lights (40,0) through (47,7), leaving each end point dark.
    const int steps = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
    const int sx = (l.x2 > l.x1) - (l.x2 < l.x1), sy = (l.y2 > l.y1) - (l.y2 < l.y1);
    for (int i = 0; i < steps; ++i) model.Box(l.x1 + i * sx, l.y1 + i * sy,
                                              l.x1 + i * sx + 1, l.y1 + i * sy + 1, 0xFFFFFFFFu);
  }
  EXPECT_TRUE(SamePixels(model.pixels, Current()));
}

TEST_P(DevicePathTest, ManyLinesInARowAllArriveInTheirOwnColours) {
  Model model = Expected();
  for (int y = 0; y < 60; ++y) {
    // Red rises by 4 per row up to 236 while green falls from 255, so no two lines share an ink.
    const Colour ink = MakeRgb(y * 4, 255 - y * 4, 128);
    SetInk(ink, 0);
    DrawLine(0, y, 50, y);
    model.Box(0, y, 50, y + 1, ink);
  }
  EXPECT_TRUE(SamePixels(model.pixels, Current()));
}

TEST_P(DevicePathTest, GradientBoxCoversItsRectangleAndShadesBetweenCorners) {
  const Colour solid = 0xFF00FF00u;
  // Expected is taken after this first draw, and the box is drawn again after a clear. The
  // comparison then checks that four equal corners fill exactly [5,25) x [6,16).
  DrawGradientBox(5, 6, 25, 16, solid, solid, solid, solid);
  Model model = Expected();
  ClearScreen(kBackground);
  model.Box(5, 6, 25, 16, solid);
  DrawGradientBox(5, 6, 25, 16, solid, solid, solid, solid);
  EXPECT_TRUE(SamePixels(model.pixels, Current()));

  // Black at the top-left, red at the bottom-right: red grows along the diagonal.
  DrawGradientBox(30, 20, 70, 60, 0xFF800000u, 0xFF000000u, 0xFFFF0000u, 0xFF800000u);
  const Colour topLeft = ReadPoint(30, 20), middle = ReadPoint(50, 40),
               bottomRight = ReadPoint(69, 59);
  EXPECT_LT(RgbRed(topLeft), 16);
  // (50,40) is the centre of the 40x40 box, halfway along the diagonal, so its red is near 128.
  EXPECT_NEAR(RgbRed(middle), 128, 12);
  EXPECT_GT(RgbRed(bottomRight), 230);
  // The background is compared in the form the target holds it: converted for the target's format
  // and widened by its pixel size, so the same check works on the 16-bit bitmap.
  const Colour background = Widened(bytes, DeviceStored(Current().format, kBackground));
  EXPECT_EQ(ReadPoint(29, 20), background);
  // (29,20) lies just left of the box and (70,40) just right of it; the right edge at 70 is
  // excluded.
  EXPECT_EQ(ReadPoint(70, 40), background);
}

TEST_P(DevicePathTest, CopyAreaCopiesOverlapsAsIfReadFirstAndCutsTheSourceAtTheEdge) {
  for (int i = 0; i < 20; ++i) DrawDotColour(i * 3 % width, i * 7 % height, MakeRgb(i * 12, 200, 255 - i * 12));
  SetInk(0xFFFF00FFu, 0);
  DrawBox(width - 6, height - 5, width, height);
  const struct {
    int x, y, w, h, sx, sy;
  } copies[] = {{3, 2, 20, 15, 0, 0},                    // overlapping, down and right
                {0, 0, 20, 15, 2, 1},                    // overlapping, up and left
                {1, 1, 50, 50, width - 6, height - 5}};  // source past the edge: 6 x 5 copied
  for (const auto& c : copies) {
    Model model = Expected();
    // before is fixed before any write, so the model takes every source pixel from the state
    // before the copy, which is the expected result for overlapping areas.
    const Pixels before = model.pixels;
    // The copy is cut to the source inside the target: for the third copy, width - (width - 6) = 6
    // and height - (height - 5) = 5.
    const int w = std::min(c.w, width - c.sx), h = std::min(c.h, height - c.sy);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        model.pixels.values[static_cast<std::size_t>((c.y + y) * width + c.x + x)] =
            before.At(c.sx + x, c.sy + y);
    CopyArea(c.x, c.y, c.w, c.h, c.sx, c.sy);
    EXPECT_TRUE(SamePixels(model.pixels, Current())) << c.x << "," << c.y;
  }
  // A destination past the edge copies nothing.
  const Pixels before = Current();
  // The destination starts 2 pixels from the right edge with a width of 5.
  CopyArea(width - 2, 0, 5, 5, 0, 0);
  EXPECT_TRUE(SamePixels(before, Current()));
}

// Two runs: the screen and a 16-bit R5G6B5 bitmap, named Screen and Bitmap565.
INSTANTIATE_TEST_SUITE_P(Targets, DevicePathTest,
                         ::testing::Values(gpu::format::Unknown, gpu::format::R5G6B5),
                         [](const auto& p) {
                           return std::string(p.param == gpu::format::Unknown ? "Screen"
                                                                                 : "Bitmap565");
                         });

}  // namespace
}  // namespace vanta::test
