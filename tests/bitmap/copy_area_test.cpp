// CopyBitmapArea: equal widths (a device copy that ignores the destination's bottom), nearest-
// pixel stretches by accumulated steps, copies within one bitmap, and rectangles that do not lie
// inside their bitmaps, which copy nothing.
#include "bitmap_fixture.h"

namespace vanta::test {
namespace {

// Runs once with 32-bit and once with 16-bit bitmaps; the format is chosen before both bitmaps are
// made.
class CopyAreaTest : public BitmapTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr int kWidth = 6, kHeight = 4;
  std::vector<std::uint32_t> picture;

  void SetUp() override {
    BitmapTest::SetUp();
    const int depth = GetParam();
    SetBitmapFormat(static_cast<int>(depth == 16 ? gpu::format::R5G6B5 : gpu::format::A8R8G8B8));
    // Each pixel gets a distinct value. In 16 bits the largest, at i = 23, is 0xCE05, which still
    // fits in a word.
    for (int i = 0; i < kWidth * kHeight; ++i)
      picture.push_back(depth == 16 ? static_cast<std::uint32_t>(0x0841 * i + 0x1000)
                                    : 0xFF000000u | static_cast<std::uint32_t>(0x030507 * i));
    Fill(1, kWidth, kHeight, depth, picture);
    CreateBitmap(2, 10, 8);
    // The destination is zeroed, so every pixel the copy leaves alone reads 0.
    Fill(2, 10, 8, depth, std::vector<std::uint32_t>(80, 0));
  }

  std::uint32_t Source(int x, int y) const {
    return picture[static_cast<std::size_t>(y * kWidth + x)];
  }
};

TEST_P(CopyAreaTest, EqualWidthsCopyTheSourceHeightWhateverTheDestinationBottom) {
  // Source (1,1)-(4,3) and destination (5,4)-(8,99) are both 3 wide. Only the source's 2 rows are
  // copied, to rows 4-5 and columns 5-7, so destination (5,4) takes source (1,1).
  CopyBitmapArea(1, 1, 1, 4, 3, 2, 5, 4, 8, 99);
  const Pixels out = Read(2);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 5 && x < 8 && y >= 4 && y < 6;
      EXPECT_EQ(out.At(x, y), inside ? Source(x - 4, y - 3) : 0u) << x << "," << y;
    }
}

TEST_P(CopyAreaTest, DifferentWidthsStretchByAccumulatedSteps) {
  const struct {
    int sl, st, sr, sb, dl, dt, dr, db;
  } stretches[] = {{0, 0, 4, 2, 1, 1, 9, 4}, {0, 0, 6, 4, 0, 0, 3, 2}, {1, 1, 6, 4, 2, 0, 9, 8}};
  for (const auto& s : stretches) {
    Fill(2, 10, 8, GetParam(), std::vector<std::uint32_t>(80, 0));
    CopyBitmapArea(1, s.sl, s.st, s.sr, s.sb, 2, s.dl, s.dt, s.dr, s.db);
    Pixels expected = Read(2);
    std::fill(expected.values.begin(), expected.values.end(), 0u);
    // Each step is source size over destination size, and positions accumulate and truncate. In
    // the first stretch, 4 onto 8 gives a step of 0.5, so columns read 0,0,1,1,…; 2 rows onto 3
    // gives 0.667, so rows read 0,0,1.
    const double stepX = static_cast<double>(s.sr - s.sl) / (s.dr - s.dl);
    const double stepY = static_cast<double>(s.sb - s.st) / (s.db - s.dt);
    double row = 0.0;
    for (int y = s.dt; y < s.db; ++y, row += stepY) {
      double column = 0.0;
      for (int x = s.dl; x < s.dr; ++x, column += stepX)
        expected.values[static_cast<std::size_t>(y * 10 + x)] =
            Source(s.sl + static_cast<int>(column), s.st + static_cast<int>(row));
    }
    EXPECT_TRUE(SamePixels(expected, Read(2))) << s.dl << "," << s.dt << "," << s.dr;
  }
}

TEST_P(CopyAreaTest, CopiesWithinOneBitmapReadTheOldPixels) {
  // Each pixel must come from the old picture, shifted one right and one down, not from pixels the
  // copy already wrote.
  CopyBitmapArea(1, 0, 0, 5, 3, 1, 1, 1, 6, 4);  // equal widths, overlapping
  Pixels once = Read(1);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      EXPECT_EQ(once.At(x, y), x >= 1 && y >= 1 ? Source(x - 1, y - 1) : Source(x, y));
  Fill(1, kWidth, kHeight, GetParam(), picture);
  // A 3 x 2 source onto 6 x 4 has different widths, so every pixel (x, y) takes the old (x/2,
  // y/2).
  CopyBitmapArea(1, 0, 0, 3, 2, 1, 0, 0, 6, 4);  // stretched twice over itself
  const Pixels twice = Read(1);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(twice.At(x, y), Source(x / 2, y / 2));
}

// The rows cover a negative edge, edges past the width or height, empty and inverted widths, and a
// destination whose copied height would run past the bottom even though its own bottom of 99 is
// ignored.
TEST_P(CopyAreaTest, RectanglesOutsideTheirBitmapsCopyNothing) {
  const struct {
    int sl, st, sr, sb, dl, dt, dr, db;
  } outside[] = {{-1, 0, 3, 2, 0, 0, 4, 2},  {0, 0, 7, 2, 0, 0, 7, 2},   {2, 0, 2, 2, 0, 0, 3, 3},
                 {0, 3, 2, 5, 0, 0, 2, 2},   {0, 0, 3, 2, 8, 0, 11, 2},  {0, 0, 2, 2, 0, 7, 4, 10},
                 {0, 0, 3, 2, 0, -1, 6, 4},  {3, 0, 1, 2, 0, 0, 2, 2},   {0, 0, 4, 4, 0, 6, 4, 99}};
  const Pixels before = Read(2);
  for (const auto& s : outside) {
    CopyBitmapArea(1, s.sl, s.st, s.sr, s.sb, 2, s.dl, s.dt, s.dr, s.db);
    EXPECT_TRUE(SamePixels(before, Read(2))) << s.sl << "," << s.st << "," << s.dl << "," << s.dt;
  }
  // Refusing these rectangles raises no error.
  EXPECT_EQ(slot, 0);
}

// Depths show up in test names as Depth32 and Depth16.
INSTANTIATE_TEST_SUITE_P(Depths, CopyAreaTest, ::testing::Values(32, 16),
                         [](const auto& p) { return "Depth" + std::to_string(p.param); });

}  // namespace
}  // namespace vanta::test
