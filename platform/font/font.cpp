// Fonts on FreeType: a face file chosen by fontconfig, sized by the cell or character height,
// bold and italic made by the face or, when it has none, by emboldening and slanting its
// outlines; texts measured and drawn glyph by glyph with integer advances and no kerning.
#include "platform/font/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <unordered_map>

#include "platform/font/code_page.h"
#include "platform/font/face_lookup.h"

namespace vanta::font {

// The record behind a Font handle. It owns the FreeType face, which DestroyFont releases, and
// caches each code point's advance in pixels so that measuring repeats no glyph loads.
struct FontRecord {
  FT_Face face = nullptr;
  FaceChoice choice;
  TextDecoder decoder;
  int ascent = 0, descent = 0;
  std::unordered_map<char32_t, int> advances;

  explicit FontRecord(int characterSet) : decoder(characterSet) {}
};

namespace {

FT_Library Library() {
  // Made once, on the first call, and kept for the life of the program. A failed initialisation is
  // kept as null, and CreateFont then answers null.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

constexpr int kDefaultHeight = 12;

bool SizeFace(FontRecord& font, int height) {
  if (height == 0) height = kDefaultHeight;
  FT_Size_RequestRec request{};
  // A positive height requests a FreeType cell size and a negative one the nominal em size. Sizes
  // are in 26.6 fixed point, so 12 pixels is 768. Negating through long keeps the most negative
  // int from overflowing.
  request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
  request.height = static_cast<FT_Long>(height > 0 ? height : -static_cast<long>(height)) * 64;
  if (FT_Request_Size(font.face, &request) != 0) return false;
  const FT_Size_Metrics& m = font.face->size->metrics;
  // Metrics are 26.6 values rounded up to whole pixels, and the descender is negative, hence the
  // negation: an ascender of 720 gives (720 + 63) / 64 = 12.
  font.ascent = static_cast<int>((m.ascender + 63) / 64);
  font.descent = static_cast<int>((-m.descender + 63) / 64);
  // A cell height is kept exactly, as the other platform does.
  if (height > 0) font.descent = std::max(0, height - font.ascent);
  return true;
}

// Loads and shapes the glyph of `code` in the face's slot; false when it cannot be loaded.
bool LoadGlyph(FontRecord& font, char32_t code, Smoothing smoothing) {
  // Code 0 goes straight to glyph 0, the missing-glyph box. FT_Get_Char_Index also answers 0 for
  // characters the face lacks.
  const FT_UInt index = code == 0 ? 0 : FT_Get_Char_Index(font.face, code);
  const FT_Int32 target = smoothing == Smoothing::On ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  if (FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT | target) != 0) return false;
  // Slanting and emboldening change the loaded outline in the slot before any rendering.
  // Emboldening also widens the advance, so synthetic bold text measures wider.
  if (font.choice.slantNeeded) FT_GlyphSlot_Oblique(font.face->glyph);
  if (font.choice.emboldenNeeded) FT_GlyphSlot_Embolden(font.face->glyph);
  return true;
}

int Advance(FontRecord& font, char32_t code) {
  if (auto found = font.advances.find(code); found != font.advances.end()) return found->second;
  // Advances always come from the monochrome-hinted load and are rounded to the nearest pixel ((x
  // + 32) / 64), so measured and drawn widths agree whatever the smoothing. A glyph that fails to
  // load is cached as width 0.
  const int advance = LoadGlyph(font, code, Smoothing::Off)
                          ? static_cast<int>((font.face->glyph->advance.x + 32) / 64)
                          : 0;
  font.advances.emplace(code, advance);
  return advance;
}

void Blit(const FT_Bitmap& bitmap, GreyCanvas& canvas, int left, int top) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < 0 || y >= canvas.height) continue;
    // Bitmap rows step by the pitch, which may be negative, hence the signed offset. Rows and
    // columns outside the canvas are skipped one by one.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::uint8_t* target = canvas.pixels + static_cast<std::ptrdiff_t>(y) * canvas.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      if (x < 0 || x >= canvas.width) continue;
      // Monochrome bitmaps pack eight pixels into a byte, high bit first, so column 10 is bit 5 of
      // byte 1. Set bits become full coverage 255.
      const std::uint8_t coverage =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO
              ? ((source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0)
              : source[column];
      // Keeping the larger coverage lets overlapping glyphs add to each other without erasing what
      // is already drawn.
      target[x] = std::max(target[x], coverage);
    }
  }
}

}  // namespace

Font CreateFont(const FontRequest& request) {
  FT_Library library = Library();
  if (!library) return nullptr;
  auto* font = new FontRecord(request.characterSet);
  // Any failed step frees the partly built record through DestroyFont, which copes with a null
  // face.
  if (!ChooseFace(request, font->choice) ||
      FT_New_Face(library, font->choice.file.c_str(), font->choice.index, &font->face) != 0 ||
      !SizeFace(*font, request.height)) {
    DestroyFont(font);
    return nullptr;
  }
  return font;
}

void DestroyFont(Font font) {
  if (!font) return;
  if (font->face) FT_Done_Face(font->face);
  delete font;
}

std::string FontFamily(Font font) { return font ? font->choice.family : std::string(); }
std::string FontFile(Font font) { return font ? font->choice.file : std::string(); }
int Ascent(Font font) { return font ? font->ascent : 0; }
int Descent(Font font) { return font ? font->descent : 0; }

Extent MeasureText(Font font, std::string_view text) {
  if (!font) return {};
  // The height is the cell height even for an empty text, whose width is 0.
  Extent extent{0, font->ascent + font->descent};
  for (char32_t code : font->decoder.Decode(text)) extent.width += Advance(*font, code);
  return extent;
}

Extent DrawText(Font font, std::string_view text, GreyCanvas& canvas, int x, int y,
                Smoothing smoothing) {
  if (!font) return {};
  const FT_Render_Mode mode = smoothing == Smoothing::On ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  int pen = x;
  for (char32_t code : font->decoder.Decode(text)) {
    // A glyph that cannot be loaded is skipped without moving the pen. A glyph that fails only to
    // render still moves it.
    if (!LoadGlyph(*font, code, smoothing)) continue;
    FT_GlyphSlot slot = font->face->glyph;
    if (FT_Render_Glyph(slot, mode) == 0)
      Blit(slot->bitmap, canvas, pen + slot->bitmap_left, y + font->ascent - slot->bitmap_top);
    // When the advance is not cached, Advance reloads the glyph into the slot. That does no harm
    // here because the bitmap has already been blitted.
    pen += Advance(*font, code);
  }
  return {pen - x, font->ascent + font->descent};
}

}  // namespace vanta::font
