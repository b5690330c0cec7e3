// Bitmap records: creation, numbers and their errors, the current bitmap as the drawing target,
// deletion and replacement of the current bitmap, formats, copies and a device reset.
#include <functional>
#include <utility>

#include "bitmap_fixture.h"

namespace vanta::test {
namespace {

TEST_F(BitmapTest, CreatedBitmapIsClearCurrentAndTakesTheDrawing) {
  // The screen is saved first, to show later that drawing to bitmap 1 left it untouched.
  const Pixels screenBefore = Current();
  CreateBitmap(1, 40, 30);
  EXPECT_EQ(GetCurrentBitmap(), 1);
  EXPECT_EQ(BitmapWidth(1), 40);
  EXPECT_EQ(BitmapHeight(1), 30);
  EXPECT_EQ(BitmapDepth(1), 32);
  EXPECT_EQ(BitmapExist(), 1);
  EXPECT_EQ(BitmapWidth(), 40);
  const Pixels created = Current();
  ASSERT_EQ(created.width, 40);
  // Every pixel of a new bitmap holds the device's stored form of 0.
  for (std::uint32_t v : created.values) ASSERT_EQ(v, DeviceStored(created.format, 0));

  SetInk(0xFFFF0000u, 0);
  DrawBox(0, 0, 5, 5);
  DrawLine(0, 10, 20, 10);
  DrawDot(30, 20);
  EXPECT_EQ(ReadPoint(2, 2), 0xFFFF0000u);
  EXPECT_EQ(ReadPoint(5, 10), 0xFFFF0000u);
  EXPECT_EQ(ReadPoint(30, 20), 0xFFFF0000u);
  EXPECT_TRUE(SamePixels(screenBefore, Read(0)));

  SetCurrentBitmap(0);
  // Choosing 0 points the current surface back at the back buffer.
  EXPECT_EQ(GetCoreData()->CurrentSurface, GetCoreData()->BackBufferSurface);
  DrawBox(0, 0, 5, 5);
  EXPECT_EQ(ReadPoint(2, 2), 0xFFFF0000u);
  EXPECT_EQ(slot, 0);
}

TEST_F(BitmapTest, NumbersOutsideTheirRangeRaise1001AndMissingBitmaps1002) {
  CreateBitmap(3, 4, 4);
  // TakeError clears the slot, so each case below sees only its own error.
  ASSERT_EQ(TakeError(), 0);
  // 22000000 is the highest number accepted, and 0 is refused wherever a bitmap number is needed.
  // A missing bitmap gives 1002, but BitmapExist only answers 0 without an error. A missing file
  // gives 1003, and the reserved commands give 116.
  const std::pair<std::function<void()>, int> cases[] = {
      {[] { CreateBitmap(-1, 4, 4); }, 1001},
      {[] { CreateBitmap(0, 4, 4); }, 1001},
      {[] { CreateBitmap(22000001, 4, 4); }, 1001},
      {[] { CreateBitmap(22000000, 4, 4); }, 0},
      {[] { DeleteBitmap(0); }, 1001},
      {[] { DeleteBitmap(9); }, 1002},
      {[] { EXPECT_EQ(BitmapExist(-1), 0); }, 1001},
      {[] { EXPECT_EQ(BitmapExist(9), 0); }, 0},
      {[] { EXPECT_EQ(BitmapWidth(9), 0); }, 1002},
      {[] { EXPECT_EQ(BitmapDepth(-5), 0); }, 1001},
      {[] { SetCurrentBitmap(22000001); }, 1001},
      {[] { SetCurrentBitmap(9); }, 1002},
      {[] { CopyBitmap(3, 3); }, 1001},
      {[] { CopyBitmap(9, 3); }, 1002},
      {[] { CopyBitmap(3, 9); }, 1002},
      {[] { FlipBitmap(9); }, 1002},
      {[] { BlurBitmap(-1, 2); }, 1001},
      {[] { LoadBitmap("nothing-here.png", 22000001); }, 1001},
      {[] { LoadBitmap("nothing-here.png", 4); }, 1003},
      {[] { ReservedBitmapCommand1(); }, 116},
      {[] { ReservedBitmapCommand2(); }, 116}};
  int n = 0;
  for (const auto& [command, error] : cases) {
    command();
    EXPECT_EQ(TakeError(), error) << "case " << n;
    ++n;
  }
  // The failed load into 4 leaves no bitmap behind.
  EXPECT_EQ(BitmapExist(4), 0);
}

TEST_F(BitmapTest, DeletingTheCurrentBitmapSendsDrawingToTheScreen) {
  CreateBitmap(2, 16, 16);
  DeleteBitmap(2);
  // Deleting the current bitmap moves drawing to 0, so the box and the circle land on the screen.
  EXPECT_EQ(GetCurrentBitmap(), 0);
  EXPECT_EQ(BitmapExist(2), 0);
  SetInk(0xFF00FF00u, 0);
  DrawBox(10, 10, 12, 12);
  DrawCircle(50, 50, 5);
  EXPECT_EQ(Read(0).At(11, 11), 0xFF00FF00u);
  EXPECT_EQ(Read(0).At(55, 50), 0xFF00FF00u);
}

TEST_F(BitmapTest, ReplacingTheCurrentBitmapKeepsDrawingOnTheNewOne) {
  CreateBitmap(3, 10, 10);
  // New 20 x 12 data replaces bitmap 3 while it is current; the box at x 15..20 could only land
  // beyond the old width of 10.
  Fill(3, 20, 12, 32, std::vector<std::uint32_t>(20 * 12, 0xFF0000FFu));
  EXPECT_EQ(GetCurrentBitmap(), 3);
  EXPECT_EQ(BitmapWidth(3), 20);
  SetInk(0xFFFFFFFFu, 0);
  DrawBox(15, 0, 20, 12);
  DrawDot(1, 1);
  const Pixels p = Read(3);
  EXPECT_EQ(p.At(17, 5), 0xFFFFFFFFu);
  EXPECT_EQ(p.At(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(p.At(5, 5), 0xFF0000FFu);
  // Creating a bitmap over the current one's number leaves the new one current too.
  CreateBitmap(3, 8, 8);
  EXPECT_EQ(GetCurrentBitmap(), 3);
  EXPECT_EQ(Current().width, 8);
}

TEST_F(BitmapTest, TheFormatOfLaterBitmapsCanBeChosen) {
  SetBitmapFormat(static_cast<int>(gpu::format::R5G6B5));
  CreateBitmap(1, 8, 8);
  EXPECT_EQ(BitmapDepth(1), 16);
  EXPECT_EQ(Current().bytes, 2);
  // -1 goes back to the default 32-bit format, and the screen is never affected.
  SetBitmapFormat(-1);
  CreateBitmap(2, 8, 8);
  EXPECT_EQ(BitmapDepth(2), 32);
  EXPECT_EQ(BitmapDepth(0), 32);
}

TEST_F(BitmapTest, CopyBitmapCopiesTheOverlappingTopLeftPart) {
  std::vector<std::uint32_t> picture(6 * 4);
  // Each pixel gets a distinct value, so a misplaced copy shows.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203);
  Fill(1, 6, 4, 32, picture);
  CreateBitmap(2, 4, 6);
  // The copy covers only the overlap, min(6, 4) = 4 wide and min(4, 6) = 4 high, so rows 4 and 5
  // of the 4 x 6 destination stay cleared.
  CopyBitmap(1, 2);
  const Pixels copy = Read(2);
  const std::uint32_t cleared = DeviceStored(copy.format, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(copy.At(x, y), y < 4 ? picture[static_cast<std::size_t>(y * 6 + x)] : cleared)
          << x << "," << y;
  // The copy does not change the current bitmap; 2 stays current from its creation.
  EXPECT_EQ(GetCurrentBitmap(), 2);
}

TEST_F(BitmapTest, DeviceResetLeavesOnlyTheScreen) {
  CreateBitmap(1, 8, 8);
  CreateBitmap(2, 8, 8);
  // The reset drops every bitmap, and 0 then takes the new screen size.
  ResetDisplay(640, 480, 32);
  EXPECT_EQ(BitmapExist(1), 0);
  EXPECT_EQ(BitmapExist(2), 0);
  EXPECT_EQ(GetCurrentBitmap(), 0);
  EXPECT_EQ(BitmapWidth(0), 640);
  EXPECT_EQ(GetCoreData()->CurrentSurface, GetCoreData()->BackBufferSurface);
  SetInk(0xFFFF00FFu, 0);
  DrawBox(0, 0, 3, 3);
  DrawDot(5, 5);
  EXPECT_EQ(ReadPoint(1, 1), 0xFFFF00FFu);
  EXPECT_EQ(ReadPoint(5, 5), 0xFFFF00FFu);
}

}  // namespace
}  // namespace vanta::test
