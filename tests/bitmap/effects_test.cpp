// Flip, mirror, fade and blur on small known pictures at 32 bits and in two 16-bit layouts, with
// the expected pixels worked out here channel by channel in each format's own layout.
#include <algorithm>
#include <string>

#include "bitmap_fixture.h"

namespace vanta::test {
namespace {

// Describes one pixel format as a shift and a bit width per channel, so the tests can take pixels
// apart and rebuild them without knowing the format.
struct Layout {
  const char* name;
  gpu::Format format;
  int depth;
  // shift and bits of alpha, red, green, blue (bits 0: none)
  int shift[4], bits[4];
};

// R5G6B5 has no alpha bits, so Channel gives 0 for its alpha and the rebuild leaves it out;
// X1R5G5B5 keeps its single top bit as alpha.
const Layout kLayouts[] = {
    {"A8R8G8B8", gpu::format::A8R8G8B8, 32, {24, 16, 8, 0}, {8, 8, 8, 8}},
    {"R5G6B5", gpu::format::R5G6B5, 16, {0, 11, 5, 0}, {0, 5, 6, 5}},
    {"X1R5G5B5", gpu::format::X1R5G5B5, 16, {15, 10, 5, 0}, {1, 5, 5, 5}}};

// Channel c is 0 alpha, 1 red, 2 green, 3 blue; for example red of 0xF800 in R5G6B5 is (0xF800 >>
// 11) & 0x1F = 31.
std::uint32_t Channel(const Layout& l, int c, std::uint32_t v) {
  return l.bits[c] ? (v >> l.shift[c]) & ((1u << l.bits[c]) - 1) : 0;
}

class EffectsTest : public BitmapTest, public ::testing::WithParamInterface<Layout> {
 protected:
  static constexpr int kWidth = 3, kHeight = 3;
  std::vector<std::uint32_t> picture;

  // The format is set before Fill, so bitmap 1 is created in this layout, and the depth check
  // stops the test if it was not.
  void SetUp() override {
    BitmapTest::SetUp();
    SetBitmapFormat(static_cast<int>(GetParam().format));
    // Both 16-bit layouts share one picture, read through their own shifts and widths.
    picture = GetParam().depth == 32
                  ? std::vector<std::uint32_t>{0xFFFFFFFF, 0x80FF0000, 0x0000FF00, 0x400000FF,
                                               0xC0102030, 0x00000000, 0xFF7F7F7F, 0x12345678,
                                               0x9ABCDEF0}
                  : std::vector<std::uint32_t>{0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410,
                                               0x0000, 0x7FFF, 0x1234, 0xABCD};
    Fill(1, kWidth, kHeight, GetParam().depth, picture);
    ASSERT_EQ(BitmapDepth(1), GetParam().depth);
  }

  std::uint32_t At(int x, int y) const { return picture[static_cast<std::size_t>(y * kWidth + x)]; }
};

TEST_P(EffectsTest, FlipTurnsTheRowsOverAndTwiceRestores) {
  FlipBitmap(1);
  EXPECT_EQ(BitmapFlipped(1), 1);
  const Pixels once = Read(1);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(once.At(x, y), At(x, kHeight - 1 - y));
  FlipBitmap(1);
  EXPECT_EQ(BitmapFlipped(1), 0);
  EXPECT_EQ(Read(1).values, picture);
}

TEST_P(EffectsTest, MirrorTurnsEachRowAroundAndTwiceRestores) {
  MirrorBitmap(1);
  EXPECT_EQ(BitmapMirrored(1), 1);
  const Pixels once = Read(1);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(once.At(x, y), At(kWidth - 1 - x, y));
  MirrorBitmap(1);
  EXPECT_EQ(BitmapMirrored(1), 0);
  EXPECT_EQ(Read(1).values, picture);
}

TEST_P(EffectsTest, FadeScalesEachColourChannelOnItsOwnAndKeepsAlpha) {
  const Layout& l = GetParam();
  for (int percent : {100, 50, 33, 0}) {
    Fill(1, kWidth, kHeight, l.depth, picture);
    FadeBitmap(1, percent);
    const float factor = static_cast<float>(percent) / 100.0f;
    const Pixels faded = Read(1);
    for (std::size_t i = 0; i < picture.size(); ++i) {
      std::uint32_t expected = 0;
      for (int c = 0; c < 4; ++c) {
        std::uint32_t value = Channel(l, c, picture[i]);
        // Alpha (c == 0) is left alone; each colour channel is scaled and truncated by the cast,
        // so 0x7F at 50% gives 63, not 64.
        if (c > 0) value = static_cast<std::uint32_t>(static_cast<float>(value) * factor);
        expected |= l.bits[c] ? value << l.shift[c] : 0;
      }
      EXPECT_EQ(faded.values[i], expected) << percent << "% pixel " << i;
    }
  }
  // Above 100 only the number is kept.
  Fill(1, kWidth, kHeight, l.depth, picture);
  FadeBitmap(1, 101);
  EXPECT_EQ(Read(1).values, picture);
  // A negative percent also leaves every pixel as it was.
  FadeBitmap(1, -1);
  EXPECT_EQ(Read(1).values, picture);
}

TEST_P(EffectsTest, BlurAveragesEachChannelOverTheWindowInsideTheBitmap) {
  const Layout& l = GetParam();
  for (int level : {2, 3, 4, 9}) {
    Fill(1, kWidth, kHeight, l.depth, picture);
    BlurBitmap(1, level);
    // The window runs from first to last around each pixel: level 2 covers -1 ... 0, level 4
    // covers -2 ... 1, and level 9 covers -4 ... 4, which takes in the whole 3 x 3 picture.
    const int first = -(level / 2), last = first + level - 1;
    const Pixels blurred = Read(1);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        std::uint32_t expected = 0;
        for (int c = 0; c < 4; ++c) {
          std::uint32_t sum = 0, count = 0;
          // The window is clipped to the bitmap and count holds only the pixels inside, so at
          // level 3 the corner (0, 0) averages 4 pixels and the centre averages 9.
          for (int sy = std::max(0, y + first); sy <= std::min(kHeight - 1, y + last); ++sy)
            for (int sx = std::max(0, x + first); sx <= std::min(kWidth - 1, x + last); ++sx) {
              sum += Channel(l, c, At(sx, sy));
              ++count;
            }
          // The average is taken by integer division, so it rounds down.
          expected |= l.bits[c] ? (sum / count) << l.shift[c] : 0;
        }
        EXPECT_EQ(blurred.At(x, y), expected) << "level " << level << " at " << x << "," << y;
      }
  }
  // Levels 1, 0 and 10 leave the picture unchanged.
  for (int level : {1, 0, 10}) {
    Fill(1, kWidth, kHeight, l.depth, picture);
    BlurBitmap(1, level);
    EXPECT_EQ(Read(1).values, picture) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, EffectsTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BitmapTest, EffectsOnALargerBitmapStayInsideIt) {
  // A 16-bit bitmap on a 32-bit screen: every effect walks the bitmap's own pixel size.
  SetBitmapFormat(static_cast<int>(gpu::format::R5G6B5));
  // 0xFFFF is 31, 63, 31 in R5G6B5; flip, mirror and blur keep a single-colour picture as it is,
  // and the 50% fade gives 15, 31, 15, which is 0x7BEF.
  Fill(1, 37, 23, 16, std::vector<std::uint32_t>(37 * 23, 0xFFFF));
  FlipBitmap(1);
  MirrorBitmap(1);
  FadeBitmap(1, 50);
  BlurBitmap(1, 9);
  const Pixels p = Read(1);
  for (std::uint32_t v : p.values) ASSERT_EQ(v, 0x7BEFu);
}

}  // namespace
}  // namespace vanta::test
