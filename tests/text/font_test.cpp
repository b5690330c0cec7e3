// The font layer against FreeType's own answers for known faces, and face names of the other
// platform finding the local faces that stand in for them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "platform/font/font.h"

namespace vanta::test {
namespace {

// The tests compare against this face file by its full path, so they depend on it being installed
// here and on "Arial" resolving to it.
constexpr char kLiberationSans[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// FreeType opened directly on a face file, sized by a cell or character height.
class FreeTypeFace {
 public:
  // A positive height requests that cell height and a negative one a nominal character height of
  // its magnitude. FreeType sizes are 26.6 fixed point, hence the factor 64: 20 becomes 1280.
  FreeTypeFace(const std::string& file, int height) {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, file.c_str(), 0, &face_);
    FT_Size_RequestRec request{};
    request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = (height > 0 ? height : -height) * 64;
    FT_Request_Size(face_, &request);
  }
  ~FreeTypeFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // Loads with mono hinting and rounds the 26.6 advance to the nearest pixel: 1120 (17.5 px) gives
  // (1120 + 32) / 64 = 18.
  int Advance(char32_t code) {
    FT_Load_Char(face_, code, FT_LOAD_TARGET_MONO);
    return static_cast<int>((face_->glyph->advance.x + 32) / 64);
  }
  // Both round up to whole pixels. FreeType's descender is negative, so it is negated first: -200
  // (3.125 px) gives (200 + 63) / 64 = 4.
  int Ascent() const { return static_cast<int>((face_->size->metrics.ascender + 63) / 64); }
  int Descent() const { return static_cast<int>((-face_->size->metrics.descender + 63) / 64); }
  // The rendered glyph's ink rectangle relative to the pen at the baseline.
  void InkOf(char32_t code, int& left, int& top, int& width, int& rows) {
    // FT_LOAD_RENDER produces a 1-bit bitmap, and bitmap_top counts upward from the baseline,
    // which is why the test subtracts it from the baseline row.
    FT_Load_Char(face_, code, FT_LOAD_TARGET_MONO | FT_LOAD_RENDER);
    left = face_->glyph->bitmap_left;
    top = face_->glyph->bitmap_top;
    width = static_cast<int>(face_->glyph->bitmap.width);
    rows = static_cast<int>(face_->glyph->bitmap.rows);
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// pixels is declared before grey, so the buffer is built before grey takes its data pointer. The
// stride equals the width, at one byte per pixel.
struct Canvas {
  std::vector<std::uint8_t> pixels;
  font::GreyCanvas grey;
  Canvas(int w, int h) : pixels(static_cast<std::size_t>(w) * h, 0), grey{pixels.data(), w, h, w} {}
};

TEST(Font, FaceNamesOfTheOtherPlatformFindTheirLocalStandIns) {
  const struct {
    const char* face;
    bool bold, italic;
    const char* file;
  } cases[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"arial", true, false, "LiberationSans-Bold.ttf"},
      {"Times New Roman", false, true, "LiberationSerif-Italic.ttf"},
      {"Courier New", true, true, "LiberationMono-BoldItalic.ttf"},
      {"Fixedsys", false, false, "DejaVuSansMono.ttf"},
      {"DejaVu Sans", false, false, "DejaVuSans.ttf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    font::FontRequest request;
    request.face = c.face;
    request.bold = c.bold;
    request.italic = c.italic;
    font::Font f = font::CreateFont(request);
    ASSERT_NE(f, nullptr);
    const std::string file = font::FontFile(f);
    // Only the name after the last slash is compared, so the check holds wherever the fonts
    // directory lies.
    EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file);
    font::DestroyFont(f);
  }
}

TEST(Font, CellAndCharacterHeightsAndAdvancesMatchFreeType) {
  for (const int height : {12, 20, 37, -16, -40}) {
    SCOPED_TRACE(height);
    // The brace list fills face, height, bold, italic and character set in that order, the last
    // test passing its set in the final place.
    font::Font f = font::CreateFont({"Arial", height, false, false, 0});
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(font::FontFile(f), kLiberationSans);
    FreeTypeFace oracle(kLiberationSans, height);
    const font::Extent extent = font::MeasureText(f, "Hello, World");
    int width = 0;
    // The expected width is the plain sum of rounded per-character advances, with nothing added
    // between pairs.
    for (char c : std::string("Hello, World")) width += oracle.Advance(static_cast<unsigned char>(c));
    EXPECT_EQ(extent.width, width);
    // A cell height is kept exactly; a character height gives the face's own ascent + descent.
    EXPECT_EQ(extent.height, height > 0 ? height : oracle.Ascent() + oracle.Descent());
    EXPECT_EQ(font::Ascent(f), oracle.Ascent());
    font::DestroyFont(f);
  }
}

TEST(Font, GlyphsAreDrawnWhereFreeTypePlacesThemOnTheBaseline) {
  font::Font f = font::CreateFont({"Arial", 40, false, false, 0});
  ASSERT_NE(f, nullptr);
  FreeTypeFace oracle(kLiberationSans, 40);
  for (const char c : {'H', 'g', 'j', '.'}) {
    SCOPED_TRACE(c);
    Canvas canvas(100, 80);
    // The text's top-left is at (30, 10), so the baseline row is 10 plus the ascent. With an
    // ascent of 37 it is row 47, and a glyph with bitmap_top 29 starts at row 18.
    const font::Extent drawn = font::DrawText(f, std::string(1, c), canvas.grey, 30, 10,
                                              font::Smoothing::Off);
    EXPECT_EQ(drawn.width, oracle.Advance(static_cast<unsigned char>(c)));
    int left, top, width, rows;
    oracle.InkOf(static_cast<unsigned char>(c), left, top, width, rows);
    // The bounds start inverted so that the first inked pixel sets them. On a blank canvas maxX
    // stays -1 and the final check fails.
    int minX = 100, minY = 80, maxX = -1, maxY = -1;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x)
        if (canvas.pixels[static_cast<std::size_t>(y) * 100 + x]) {
          minX = std::min(minX, x), maxX = std::max(maxX, x);
          minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    const int baseline = 10 + oracle.Ascent();
    // Mono bitmaps may have empty border columns or rows; the ink lies inside the bitmap.
    EXPECT_GE(minX, 30 + left);
    EXPECT_LE(maxX, 30 + left + width - 1);
    EXPECT_GE(minY, baseline - top);
    EXPECT_LE(maxY, baseline - top + rows - 1);
    EXPECT_GT(maxX, minX);
  }
  font::DestroyFont(f);
}

TEST(Font, HardEdgedGlyphsHaveOnlyFullCoverageAndSmoothOnesHaveShades) {
  font::Font f = font::CreateFont({"DejaVu Sans", 30, false, false, 0});
  ASSERT_NE(f, nullptr);
  // With smoothing off, every inked pixel must be 255. With it on, at least one value between 1
  // and 254 must appear beside full ones.
  for (const auto smoothing : {font::Smoothing::Off, font::Smoothing::On}) {
    Canvas canvas(120, 40);
    font::DrawText(f, "Rag", canvas.grey, 0, 0, smoothing);
    bool shade = false, full = false;
    for (std::uint8_t p : canvas.pixels) {
      shade = shade || (p > 0 && p < 255);
      full = full || p == 255;
    }
    EXPECT_TRUE(full);
    EXPECT_EQ(shade, smoothing == font::Smoothing::On);
  }
  font::DestroyFont(f);
}

TEST(Font, UpperBytesAreReadInTheCodePageOfTheCharacterSet) {
  const struct {
    int set;
    std::string bytes;
    std::vector<char32_t> codes;
  } cases[] = {
      {0, "\xE9\x80", {0xE9, 0x20AC}},            // é and the euro sign in the Western page
      {204, "\xC0\xFF", {0x0410, 0x044F}},        // Cyrillic А and я
      {161, "\xC1", {0x0391}},                    // Greek Alpha
      {128, "\x82\xA0", {0x3042}},                // Japanese hiragana a, two bytes
      {129, "\xB0\xA1", {0xAC00}},                // Korean syllable ga
  };
  // Each set decodes the upper bytes through its own code page. Sets 128 and 129 read a byte pair
  // as a single character, so their expected width is one advance.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    font::Font f = font::CreateFont({"DejaVu Sans", 24, false, false, c.set});
    ASSERT_NE(f, nullptr);
    // The oracle opens whatever file the font resolved to, so the comparison holds whichever local
    // face stands in.
    FreeTypeFace oracle(font::FontFile(f), 24);
    int width = 0;
    for (char32_t code : c.codes) width += oracle.Advance(code);
    // Equal widths show the bytes were decoded to the expected code points and not measured as
    // separate bytes.
    EXPECT_EQ(font::MeasureText(f, c.bytes).width, width);
    font::DestroyFont(f);
  }
}

TEST(Font, TheFamilyListHoldsTheInstalledFamiliesOnce) {
  const std::vector<std::string> families = font::ListFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
  EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Serif"), families.end());
  // A sorted list with no equal neighbours has no repeats at all.
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
}

}  // namespace
}  // namespace vanta::test
