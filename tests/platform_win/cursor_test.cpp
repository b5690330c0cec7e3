// Cursor files made by ImageMagick (tools/make-cursor-fixtures): decoded pixels, hotspots, the
// choice and scaling of images, files that are cut short or lie about their contents, and the
// cursors the window layer makes of them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/cursor_file.h"
#include "platform/win/win.h"

namespace vanta::win {
namespace {

std::string Fixture(const char* name) { return std::string(VANTA_TEST_DATA) + "/cursors/" + name; }

std::vector<std::uint8_t> ReadBytes(const char* name) {
  std::ifstream in(Fixture(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size = 4) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Every pixel of a decoded image against the picture the fixture generator drew.
template <typename Expected>
void ExpectPixels(const CursorImage& image, Expected expected) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      ASSERT_EQ(image.pixels[static_cast<std::size_t>(y) * image.width + x], expected(x, y))
          << "pixel " << x << "," << y;
}

TEST(CursorFile, DecodesEachBitDepthWithItsMaskAndHotspot) {
  const auto argb = ReadCursorFile(Fixture("argb32.cur"), 32, 32);
  ASSERT_TRUE(argb);
  EXPECT_EQ(argb->hotspotX, 4);
  EXPECT_EQ(argb->hotspotY, 6);
  ExpectPixels(*argb, [](int x, int y) -> std::uint32_t {
    if (x < 16 && y < 16) return 0x80FF0000u;  // half-transparent red keeps its alpha
    if (y < 16) return 0;
    return x < 16 ? Opaque(0, 255, 0) : Opaque(0, 0, 255);
  });

  const auto palette8 = ReadCursorFile(Fixture("palette8.cur"), 32, 32);
  ASSERT_TRUE(palette8);
  EXPECT_EQ(palette8->hotspotX, 10);
  EXPECT_EQ(palette8->hotspotY, 20);
  ExpectPixels(*palette8, [](int x, int y) -> std::uint32_t {
    if (x >= 16 && y < 8) return 0;  // AND mask
    return Opaque(x * 8, 255 - x * 8, 0x40);
  });

  const auto palette4 = ReadCursorFile(Fixture("palette4.cur"), 32, 32);
  ASSERT_TRUE(palette4);
  EXPECT_EQ(palette4->hotspotX, 31);
  EXPECT_EQ(palette4->hotspotY, 31);
  ExpectPixels(*palette4, [](int x, int y) -> std::uint32_t {
    if (x < 8 && y < 8) return 0;
    return x < 16 ? Opaque(255, 255, 255) : Opaque(0, 0, 0);
  });

  const auto mono = ReadCursorFile(Fixture("mono1.cur"), 32, 32);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->hotspotX, 1);
  EXPECT_EQ(mono->hotspotY, 2);
  ExpectPixels(*mono, [](int x, int y) {
    return x < 16 || y < 4 ? Opaque(255, 255, 0) : Opaque(0, 0, 128);
  });
}

TEST(CursorFile, ChoosesTheNearestImageAndScalesItWithTheHotspot) {
  // ImageMagick's own multi-image output: an icon directory, so the hotspot is the corner.
  const struct {
    int size;
    std::uint32_t colour;
  } cases[] = {{16, Opaque(255, 0, 0)},
               {20, Opaque(255, 0, 0)},
               {32, Opaque(0, 0, 255)},
               {48, Opaque(0, 0, 255)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const auto image = ReadCursorFile(Fixture("two-sizes.cur"), c.size, c.size);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.size);
    EXPECT_EQ(image->height, c.size);
    EXPECT_EQ(image->hotspotX, 0);
    ExpectPixels(*image, [&](int, int) { return c.colour; });
  }
  const auto ownSize = ReadCursorFile(Fixture("two-sizes.cur"), 0, 0);
  ASSERT_TRUE(ownSize);
  EXPECT_EQ(ownSize->width, 32);

  const auto source = ReadCursorFile(Fixture("argb32.cur"), 32, 32);
  const auto doubled = ReadCursorFile(Fixture("argb32.cur"), 64, 64);
  const auto halved = ReadCursorFile(Fixture("argb32.cur"), 16, 16);
  ASSERT_TRUE(source && doubled && halved);
  EXPECT_EQ(doubled->hotspotX, 8);
  EXPECT_EQ(doubled->hotspotY, 12);
  EXPECT_EQ(halved->hotspotX, 2);
  EXPECT_EQ(halved->hotspotY, 3);
  ExpectPixels(*doubled, [&](int x, int y) { return source->pixels[(y / 2) * 32 + x / 2]; });
  ExpectPixels(*halved, [&](int x, int y) { return source->pixels[(y * 2) * 32 + x * 2]; });
}

TEST(CursorFile, EveryTruncationIsRefused) {
  for (const char* name :
       {"argb32.cur", "palette8.cur", "palette4.cur", "mono1.cur", "two-sizes.cur"}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> bytes = ReadBytes(name);
    ASSERT_TRUE(DecodeCursorFile(bytes, 32, 32));
    for (std::size_t length = 0; length < bytes.size(); ++length)
      ASSERT_FALSE(DecodeCursorFile(std::span(bytes.data(), length), 32, 32))
          << "length " << length;
  }
}

TEST(CursorFile, FilesThatLieAboutTheirContentsAreRefused) {
  // Offsets into argb32.cur: directory at 6, its one entry's size at 14 and offset at 18; the
  // image header at 22 (width 26, doubled height 30, bits 36, compression 38).
  const struct {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int size;
  } lies[] = {
      {"reserved word set", 0, 1, 2},
      {"unknown resource type", 2, 3, 2},
      {"no images", 4, 0, 2},
      {"65535 images", 4, 0xFFFF, 2},
      {"offset past the end", 18, 4286, 4},
      {"offset that wraps around", 18, 0xFFFFFFF0, 4},
      {"size past the end", 14, 0xFFFFFFFF, 4},
      {"header size past the image", 22, 0xFFFFFFF0, 4},
      {"header size too small", 22, 12, 4},
      {"zero width", 26, 0, 4},
      {"huge width", 26, 0x7FFFFFFF, 4},
      {"negative width", 26, 0x80000000, 4},
      {"huge height", 30, 0x7FFFFFFE, 4},
      {"negative height", 30, 0xFFFFFFC0, 4},
      {"zero height", 30, 0, 4},
      {"7 bits a pixel", 36, 7, 2},
      {"compressed", 38, 1, 4},
  };
  const std::vector<std::uint8_t> original = ReadBytes("argb32.cur");
  for (const auto& lie : lies) {
    SCOPED_TRACE(lie.what);
    std::vector<std::uint8_t> bytes = original;
    Put(bytes, lie.at, lie.value, lie.size);
    EXPECT_FALSE(DecodeCursorFile(bytes, 32, 32));
  }

  std::vector<std::uint8_t> palette = ReadBytes("palette8.cur");
  Put(palette, 22 + 32, 0xFFFFFFFF);  // more palette entries than 8 bits can index
  EXPECT_FALSE(DecodeCursorFile(palette, 32, 32));
  EXPECT_FALSE(DecodeCursorFile(original, 100000, 32));
}

TEST(CursorFile, PngImagesAreSkippedOrRefused) {
  const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> only = ReadBytes("argb32.cur");
  std::memcpy(&only[22], png, sizeof png);
  EXPECT_FALSE(DecodeCursorFile(only, 32, 32));

  // The 32 x 32 image of two-sizes.cur made a PNG: the 16 x 16 one serves instead.
  std::vector<std::uint8_t> two = ReadBytes("two-sizes.cur");
  const std::uint32_t second = two[6 + 16 + 12] | (two[6 + 16 + 13] << 8);
  std::memcpy(&two[second], png, sizeof png);
  const auto image = DecodeCursorFile(two, 32, 32);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels[0], Opaque(255, 0, 0));
}

TEST(Cursors, CursorsComeFromFilesAndTheSystem) {
  ASSERT_TRUE(Initialize());
  EXPECT_EQ(LoadCursorFile(Fixture("missing.cur"), 32, 32), nullptr);
  EXPECT_EQ(LoadCursorFile(VANTA_TEST_DATA, 32, 32), nullptr);  // a folder
  Cursor arrow = SystemArrowCursor();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(SystemArrowCursor(), arrow);
  EXPECT_NE(SystemWaitCursor(), arrow);
  EXPECT_EQ(GetCursor(), arrow);

  Cursor loaded = LoadCursorFile(Fixture("argb32.cur"), 32, 32);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(SetCursor(loaded), arrow);
  EXPECT_EQ(SetCursor(nullptr), loaded);
  EXPECT_EQ(SetCursor(loaded), nullptr);
  DestroyCursor(loaded);
  EXPECT_EQ(GetCursor(), arrow);
  DestroyCursor(arrow);  // the system's: kept
  EXPECT_EQ(SetCursor(SystemWaitCursor()), arrow);

  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(ShowCursor(true), 1);

  EXPECT_EQ(ShowCursor(false), 0);  // leave the process as it was
  SetCursor(arrow);
}

}  // namespace
}  // namespace vanta::win
