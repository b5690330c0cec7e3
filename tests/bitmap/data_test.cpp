// The memory-block pixel services: rows out and back in, and data that would reach past a
// surface (too little data, another depth than the screen's, rows wider or taller than it).
#include "bitmap_fixture.h"

namespace vanta::test {
namespace {

struct Taken {
  int width = -7, height = -7, depth = -7;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
};

Taken Take(int id) {
  Taken t;
  media::Services().getBitmapData(id, t.width, t.height, t.depth, t.buffer, t.size, 1);
  return t;
}

void Give(Taken& t) {
  media::Services().getBitmapData(0, t.width, t.height, t.depth, t.buffer, t.size, 0);
}

TEST_F(BitmapTest, RowsComeOutBackToBackAndGoBackIn) {
  for (int depth : {32, 16}) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 5 * 3; ++i) values.push_back(depth == 32 ? 0xFF000000u + 0x111111u * i : 0x0421u * i);
    Fill(4, 5, 3, depth, values);
    EXPECT_EQ(BitmapDepth(4), depth);
    Taken t = Take(4);
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 3);
    EXPECT_EQ(t.depth, depth);
    ASSERT_EQ(t.size, 5u * 3u * static_cast<std::size_t>(depth / 8));
    for (std::size_t i = 0; i < values.size(); ++i) {
      std::uint32_t v = 0;
      std::memcpy(&v, t.buffer + i * static_cast<std::size_t>(depth / 8), static_cast<std::size_t>(depth / 8));
      EXPECT_EQ(v, values[i]);
    }
    Give(t);
    EXPECT_EQ(t.buffer, nullptr);
  }
  // What the pixel path reads agrees with the rows put in.
  Fill(5, 2, 2, 32, {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u});
  SetCurrentBitmap(5);
  EXPECT_EQ(ReadPoint(1, 1), 0xFFA0B0C0u);
}

TEST_F(BitmapTest, MissingBitmapsLeaveTheOutputsAlone) {
  Taken t = Take(77);
  EXPECT_EQ(t.width, -7);
  EXPECT_EQ(t.buffer, nullptr);
  t = Take(-1);
  EXPECT_EQ(t.depth, -7);
}

TEST_F(BitmapTest, DataThatWouldReachPastTheSurfaceIsRefusedOrCut) {
  const std::vector<unsigned char> small(10, 0xAB);
  media::Services().setBitmapData(6, 4, 4, 32, small.data(), small.size());  // needs 64 bytes
  EXPECT_EQ(BitmapExist(6), 0);
  media::Services().setBitmapData(6, 4, 4, 24, small.data(), small.size());
  EXPECT_EQ(BitmapExist(6), 0);

  // Bitmap 0 is the 32-bit screen: 16-bit rows are refused.
  ClearScreen(0xFF000000u);
  const std::vector<unsigned char> half(640 * 480 * 2, 0xFF);
  media::Services().setBitmapData(0, 640, 480, 16, half.data(), half.size());
  EXPECT_EQ(Read(0).At(0, 0), 0xFF000000u);

  // Rows wider and taller than the screen land on its top-left part only.
  std::vector<std::uint32_t> wide(700 * 500, 0xFF00FF00u);
  Fill(0, 700, 500, 32, wide);
  const Pixels screen = Read(0);
  EXPECT_EQ(screen.At(0, 0), 0xFF00FF00u);
  EXPECT_EQ(screen.At(639, 479), 0xFF00FF00u);
  // Narrower rows fill the rows they reach.
  Fill(0, 2, 2, 32, {1u, 2u, 3u, 4u});
  EXPECT_EQ(Read(0).At(1, 1), 4u);
  EXPECT_EQ(Read(0).At(2, 1), 0xFF00FF00u);
}

}  // namespace
}  // namespace vanta::test
