// Dots, circles, ellipses and ReadPoint against the drawing rules, pixel for pixel, on the screen
// and on bitmaps of 32 and 16 bits, with figures cut at every edge.
#include <cstdint>
#include <string>

#include "part_rules.h"

namespace vanta::test {
namespace {

// Seeds the expected-pixels model from a snapshot of the current surface. A nonzero screen size
// makes Model::Write drop anything at or past it, while 0, 0 leaves only the surface's own bounds
// to clip.
Model Expected(const Pixels& pixels, int screenWidth, int screenHeight) {
  Model m;
  m.pixels = pixels;
  m.screenWidth = screenWidth;
  m.screenHeight = screenHeight;
  return m;
}

struct Target {
  const char* name;
  // Only Unknown selects the screen. Any other format makes SetUp create and select a bitmap of
  // that format.
  gpu::Format bitmapFormat;  // Unknown: the screen
  // Every target but Screen16 keeps the default of 32.
  int screenDepth = 32;
};

class PixelPathTest : public EngineTest, public ::testing::WithParamInterface<Target> {
 protected:
  int width = 0, height = 0;

  // The mode change comes first, then the bitmap, which becomes the current surface. The clear
  // then gives every target a known background before the model is snapshotted. Width and height
  // are read back from the surface, so the cases below follow its real size: 97 by 61 for bitmaps,
  // the back buffer for the screen.
  void SetUp() override {
    EngineTest::SetUp();
    if (GetParam().screenDepth != 32) {
      // A window keeps the desktop's depth: another depth needs a full-screen mode.
      ASSERT_EQ(vanta::Setup(640, 480, GetParam().screenDepth, 0, 0, 1), 1);
    }
    if (GetParam().bitmapFormat != gpu::format::Unknown) {
      SetBitmapFormat(static_cast<int>(GetParam().bitmapFormat));
      CreateBitmap(1, 97, 61);
      ASSERT_EQ(GetCurrentBitmap(), 1);
    }
    ClearScreen(0xFF203040u);
    const Pixels p = Current();
    width = p.width;
    height = p.height;
  }

  // Bitmaps get no screen clip. The screen is clipped at the core record's ScreenWidth and
  // ScreenHeight, which can be smaller than its surface.
  Model Expected() const {
    if (GetParam().bitmapFormat != gpu::format::Unknown) return test::Expected(Current(), 0, 0);
    return test::Expected(Current(), GetCoreData()->ScreenWidth, GetCoreData()->ScreenHeight);
  }
};

TEST_P(PixelPathTest, SurfaceHasTheExpectedDepth) {
  // Bytes per pixel: the screen depth over 8 for the screen, or the format's bits over 8 for a
  // bitmap. For example, R5G6B5 gives 16 / 8 = 2.
  const int bytes = GetParam().bitmapFormat == gpu::format::Unknown
                        ? GetParam().screenDepth / 8
                        : gpu::FormatBits(GetParam().bitmapFormat) / 8;
  EXPECT_EQ(RefreshPixelFormat(), bytes);
  EXPECT_EQ(Current().bytes, bytes);
}

// The cases cover the centre, a corner, each edge, centres off the surface whose arcs still reach
// in, r 0 (the eight writes land on the centre alone) and r -7. For r -7, Circle's first eight()
// sets four points 7 away, on the axes, and then returns. A radius of 2 * w puts every point
// outside.
TEST_P(PixelPathTest, CirclesFollowTheMidpointRuleAndAreCutAtEveryEdge) {
  const int w = width, h = height;
  const struct {
    int x, y, r;
  } circles[] = {{w / 2, h / 2, 20},  {0, 0, 10},          {w - 1, h / 2, 15}, {w / 2, h - 2, 12},
                 {-5, h / 2, 10},     {w / 2, -3, 9},      {w + 4, 8, 6},      {7, h + 2, 5},
                 {w / 3, h / 3, 0},   {w / 3, h / 2, -7},  {w / 2, h / 2, 1},  {w / 2, h / 2, 2 * w},
                 {w - 10, h - 10, 37}};
  Colour ink = 0xFF00FF00u;
  Model model = Expected();
  for (const auto& c : circles) {
    // The multiply wraps in 32 bits and gives each figure a different ink. The alpha is forced to
    // FF.
    ink = ink * 2654435761u | 0xFF000000u;  // a different colour per circle
    SetInk(ink, 0);
    DrawCircle(c.x, c.y, c.r);
    model.Circle(c.x, c.y, c.r, ink);
    // The check runs after each figure, so the first mismatch stops the test and the message names
    // that figure.
    ASSERT_TRUE(SamePixels(model.pixels, Current()))
        << "after circle " << c.x << "," << c.y << " r " << c.r;
  }
}

// The cases include ellipses cut at each edge, a zero width, a zero height, a negative width and a
// 1 by 1 ellipse.
TEST_P(PixelPathTest, EllipsesFollowTheAngleSteppingRuleAndAreCutAtEveryEdge) {
  const int w = width, h = height;
  const struct {
    int x, y, a, b;
  } ellipses[] = {{w / 2, h / 2, 25, 10}, {w - 3, 5, 12, 20},     {10, h - 1, 30, 4},
                  {0, h / 2, 8, 8},       {w / 2, 0, 3, 40},      {w / 2, h / 2, 0, 9},
                  {w / 3, h / 3, 9, 0},   {w / 4, h / 2, -10, 6}, {w / 2, h / 2, 1, 1}};
  Model model = Expected();
  Colour ink = 0xFFFF8000u;
  for (const auto& e : ellipses) {
    ink = ink * 2654435761u | 0xFF000000u;
    SetInk(ink, 0);
    DrawEllipse(e.x, e.y, e.a, e.b);
    model.Ellipse(e.x, e.y, e.a, e.b, ink);
    ASSERT_TRUE(SamePixels(model.pixels, Current()))
        << "after ellipse " << e.x << "," << e.y << " " << e.a << " x " << e.b;
  }
}

// Each DrawDot is paired with a DrawDotColour one column to the right. The dot at width - 1
// therefore also checks the cut at x = width. The dots at width, height and -1 must leave the
// model untouched.
TEST_P(PixelPathTest, DotsLandOnlyInsideTheSurface) {
  Model model = Expected();
  const struct {
    int x, y;
  } dots[] = {{0, 0},          {width - 1, height - 1}, {width, 0},  {0, height}, {-1, 3},
              {3, -1},         {width - 1, 0},          {0, height - 1}, {width / 2, height / 2}};
  SetInk(0xFFFFFFFFu, 0);
  for (const auto& d : dots) {
    DrawDot(d.x, d.y);
    model.Write(d.x, d.y, 0xFFFFFFFFu);
    DrawDotColour(d.x + 1, d.y, 0xFF123456u);
    model.Write(d.x + 1, d.y, 0xFF123456u);
  }
  EXPECT_TRUE(SamePixels(model.pixels, Current()));
}

// At 2 bytes, white stores as 31, 63, 31, and widening gives 257.3, 258.3, 257.3. These clamp to
// 255, so white reads as FFFFFFFF. For 8, 4, 8, the stored 1, 1, 1 widens to 8, 4, 8. The alpha of
// 0x80FF7F01 survives only at 4 bytes.
TEST_P(PixelPathTest, ReadPointWidensTheStoredValueAndReadsZeroOutside) {
  const int bytes = Current().bytes;
  const Colour colours[] = {MakeRgb(255, 255, 255), MakeRgb(8, 4, 8), MakeRgb(0, 0, 0),
                            MakeRgb(81, 41, 200), 0x80FF7F01u};
  int x = 0;
  for (Colour c : colours) {
    DrawDotColour(x, 1, c);
    EXPECT_EQ(ReadPoint(x, 1), Widened(bytes, Stored(bytes, c))) << std::hex << c;
    ++x;
  }
  if (bytes == 2) {
    EXPECT_EQ(ReadPoint(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPoint(1, 1), 0xFF080408u);
  }
  // Outside the surface, a read is the widening of zero. At 2 bytes that widening still sets the
  // alpha byte.
  const Colour outside = bytes == 2 ? 0xFF000000u : 0u;
  EXPECT_EQ(ReadPoint(-1, 0), outside);
  EXPECT_EQ(ReadPoint(0, -1), outside);
  EXPECT_EQ(ReadPoint(width, 0), outside);
  EXPECT_EQ(ReadPoint(0, height), outside);
}

// LockPixels holds the surface. While it is held, our own ReadOnly lock fails, yet DrawDotColour
// and ReadPoint still work. The pitch is at least two bytes a pixel.
TEST_P(PixelPathTest, HeldLockServesDotsAndReadsAndFiguresReleaseIt) {
  LockPixels();
  ASSERT_NE(GetPixelsPointer(), 0u);
  EXPECT_GE(GetPixelsPitch(), width * 2);
  // The surface is the program's until it unlocks.
  EXPECT_EQ(SurfaceLockable(GetCoreData()->CurrentSurface), 0);
  DrawDotColour(2, 2, 0xFFFF0000u);
  const int bytes = RefreshPixelFormat();
  EXPECT_EQ(ReadPoint(2, 2), Widened(bytes, Stored(bytes, 0xFFFF0000u)));
  // Writing through the pointer shows as soon as the lock is released.
  auto* row = reinterpret_cast<std::uint8_t*>(GetPixelsPointer()) + 3 * GetPixelsPitch();
  // This zeroes pixel (0, 3) through the held pointer.
  std::memset(row, 0, static_cast<std::size_t>(bytes));
  SetInk(0xFFFFFFFFu, 0);
  // Drawing a figure releases the lock. The zero written through the pointer then reads back.
  // Point (10, 13) is the circle's bottom point, at i 0 and y 3.
  DrawCircle(10, 10, 3);
  EXPECT_EQ(SurfaceLockable(GetCoreData()->CurrentSurface), 1);
  EXPECT_EQ(ReadPoint(0, 3), Widened(bytes, 0));
  EXPECT_EQ(ReadPoint(10, 13), Widened(bytes, Stored(bytes, 0xFFFFFFFFu)));
}

// Box and line go through the device, so their pixels hold DeviceStored's rounded channels. The
// dot inside the box holds Stored's truncated ones. ReadPoint has to see both.
TEST_P(PixelPathTest, PixelCommandsSeeWhatTheDevicePathDrewBefore) {
  SetInk(0xFF0000FFu, 0);
  DrawBox(4, 4, 9, 9);
  DrawDotColour(5, 5, 0xFFFF0000u);
  DrawLine(0, 20, 30, 20);
  const int bytes = Current().bytes;
  const gpu::Format format = Current().format;
  EXPECT_EQ(ReadPoint(4, 4), Widened(bytes, DeviceStored(format, 0xFF0000FFu)));
  EXPECT_EQ(ReadPoint(5, 5), Widened(bytes, Stored(bytes, 0xFFFF0000u)));
  EXPECT_EQ(ReadPoint(10, 20), Widened(bytes, DeviceStored(format, 0xFF0000FFu)));
}

// Each instance is named by its Target name.
INSTANTIATE_TEST_SUITE_P(Targets, PixelPathTest,
                         ::testing::Values(Target{"Screen", gpu::format::Unknown},
                                           Target{"Screen16", gpu::format::Unknown, 16},
                                           Target{"Bitmap32", gpu::format::A8R8G8B8},
                                           Target{"Bitmap565", gpu::format::R5G6B5},
                                           Target{"Bitmap1555", gpu::format::X1R5G5B5}),
                         [](const auto& p) { return std::string(p.param.name); });

// A screen size no display mode has is served by a larger back buffer: pixel writes and reads
// stop at the screen's edge, although the surface goes further.
class LargerBackBufferTest : public EngineTest {
 protected:
  // The engine is opened directly at 600 by 450, instead of through EngineTest::SetUp.
  void SetUp() override {
    WireModules();
    SetErrorSlot(&slot);
    ASSERT_EQ(OpenEngine(1, 600, 450, 32, nullptr, ""), 0);
  }
};

TEST_F(LargerBackBufferTest, PixelPathStopsAtTheScreenEdge) {
  ClearScreen(0xFF000000u);
  const Pixels before = Current();
  // The test only means something if the back buffer really is larger than the screen.
  ASSERT_GT(before.width, 600);
  ASSERT_GT(before.height, 450);
  Model model = Expected(before, 600, 450);
  SetInk(0xFFFFFFFFu, 0);
  DrawCircle(598, 448, 6);
  model.Circle(598, 448, 6, 0xFFFFFFFFu);
  DrawEllipse(300, 449, 40, 3);
  model.Ellipse(300, 449, 40, 3, 0xFFFFFFFFu);
  // These two dots fall just past the screen's right and bottom edges, so the model gets no write
  // for them.
  DrawDot(600, 10);
  DrawDotColour(10, 450, 0xFFFFFFFFu);
  DrawDot(599, 449);
  model.Write(599, 449, 0xFFFFFFFFu);
  EXPECT_TRUE(SamePixels(model.pixels, Current()));
  // The device path is not cut at the screen's edge.
  DrawBox(600, 10, 605, 12);
  EXPECT_EQ(Current().At(602, 11), 0xFFFFFFFFu);
  EXPECT_EQ(ReadPoint(602, 11), 0u);
  EXPECT_EQ(ReadPoint(599, 449), 0xFFFFFFFFu);
}

// For example, 300 & 255 = 44 = 0x2C, -1 gives 0xFF and 256 gives 0. The alpha byte is always FF
// in these cases.
TEST_F(EngineTest, ColourPackingKeepsTheLowByteOfEachChannel) {
  const struct {
    int r, g, b;
    Colour packed;
  } cases[] = {{300, 0, 0, 0xFF2C0000u}, {1, 2, 3, 0xFF010203u}, {-1, 256, 255, 0xFFFF00FFu}};
  for (const auto& c : cases) {
    const Colour colour = MakeRgb(c.r, c.g, c.b);
    EXPECT_EQ(colour, c.packed);
    EXPECT_EQ(RgbRed(colour), c.r & 255);
    EXPECT_EQ(RgbGreen(colour), c.g & 255);
    EXPECT_EQ(RgbBlue(colour), c.b & 255);
  }
}

TEST_F(EngineTest, SetInkStoresBothColoursInTheCoreRecord) {
  SetInk(0xFF112233u, 0xFF445566u);
  EXPECT_EQ(GetCoreData()->InkColour, 0xFF112233u);
  EXPECT_EQ(GetCoreData()->PaperColour, 0xFF445566u);
}

}  // namespace
}  // namespace vanta::test
