// platform/font: fonts found by name, measured and drawn, on fontconfig and FreeType.
//
// Stands in for the window system's font objects: a font is asked for by face name, height,
// weight, slant and character set, and answers with the extents and glyphs of single-byte (or,
// for the double-byte sets, multi-byte) texts in that set's code page. Face names of the other
// platform ("Fixedsys", "Arial", "Courier New", "Times New Roman" ...) find the closest local
// faces. Glyphs are drawn as coverage (0 to 255) into a caller's grey canvas, either hard-edged
// (no smoothing: every pixel 0 or 255) or smoothed.
//
// Heights follow the two rules of the other platform: a positive height is the cell height
// (ascent + descent), a negative height is the character (em) height.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vanta::font {

inline constexpr int ScreenDotsPerInch = 96;

struct FontRequest {
  std::string face;      // face name; empty asks for the default sans-serif face
  int height = 12;       // > 0 cell height, < 0 character height, in pixels; 0 means 12
  bool bold = false;     // weight 700 rather than 400
  bool italic = false;
  int characterSet = 0;  // 0 Western, 128 Japanese, 129 Korean, 134 / 136 Chinese, 161 Greek ...
};

struct Extent {
  int width = 0, height = 0;
};

// 8-bit coverage pixels owned by the caller; row 0 is the top.
struct GreyCanvas {
  std::uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

enum class Smoothing { Off, On };

struct FontRecord;
using Font = FontRecord*;

// A font as close to the request as the installed faces allow; null when no face can be loaded.
Font CreateFont(const FontRequest& request);
void DestroyFont(Font font);
std::string FontFamily(Font font);  // the family of the face that was found
std::string FontFile(Font font);    // its file

// Cell metrics in pixels: ascent above the baseline and descent below it.
int Ascent(Font font);
int Descent(Font font);

// Width (sum of advances) and cell height of a text in the font's code page; a character of a
// double-byte set takes its two bytes.
Extent MeasureText(Font font, std::string_view text);
// Draws a text with its cell's top-left at (x, y), taking the coverage of each pixel as the
// larger of what is there and the glyph's; pixels outside the canvas are skipped. Answers the
// extent drawn.
Extent DrawText(Font font, std::string_view text, GreyCanvas& canvas, int x, int y,
                Smoothing smoothing);

// The family names of the installed fonts, each once, sorted.
std::vector<std::string> ListFamilies();

}  // namespace vanta::font
