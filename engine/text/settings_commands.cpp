// The font settings commands and their queries, and text measurement. Every change of face,
// size, style or background rebuilds the atlas; the colour is stored without one.
#include <algorithm>
#include <cstring>

#include "engine/core/arrays/new_text.h"
#include "engine/core/memory_service.h"
#include "engine/text/device_objects.h"
#include "vanta/text.h"

namespace vanta {

namespace {

// Keeps at most 79 characters, and a null face gives an empty name. It does not rebuild; each
// caller rebuilds after it.
void SetFace(const char* face) {
  text::TextSettings& s = text::State().settings;
  s.face = face ? std::string(face, strnlen(face, text::FaceNameLimit)) : std::string();
}

// Rebuilds even when the style is unchanged.
void SetStyle(bool bold, bool italic) {
  text::TextState& s = text::State();
  s.settings.bold = bold;
  s.settings.italic = italic;
  text::Rebuild(s);
}

// The glyph of every character of a text that is drawn (codes above 31).
template <typename Visit>
void ForEachGlyph(const char* text, Visit visit) {
  // Codes below 32, line feeds included, are skipped, so "ab\ncd" measures as the four glyphs on
  // one line.
  if (!text) return;
  const text::FontAtlas& atlas = text::State().atlas;
  for (const char* c = text; *c; ++c)
    if (static_cast<unsigned char>(*c) > 31) visit(atlas.glyphs[static_cast<unsigned char>(*c)]);
}

void SetOpaque(bool opaque) {
  text::TextState& s = text::State();
  s.settings.opaque = opaque;
  text::Rebuild(s);
}

}  // namespace

void SetTextFont(const char* face) {
  SetFace(face);
  text::Rebuild(text::State());
}

void SetTextFont(const char* face, int characterSet) {
  SetFace(face);
  text::State().settings.characterSet = characterSet;
  text::Rebuild(text::State());
}

void SetTextSize(std::uint32_t size) {
  text::TextState& s = text::State();
  // The check is made against the stored, clamped size. Asking for 150 twice stores 100 both times
  // and rebuilds both times.
  if (size == s.settings.size) return;
  s.settings.size = size < text::SizeLimit ? size : text::SizeLimit;
  text::Rebuild(s);
}

void SetTextToNormal() { SetStyle(false, false); }
void SetTextToItalic() { SetStyle(false, true); }
void SetTextToBold() { SetStyle(true, false); }
void SetTextToBoldItalic() { SetStyle(true, true); }
void SetTextOpaque() { SetOpaque(true); }
void SetTextTransparent() { SetOpaque(false); }

void SetTextColour(std::uint32_t alpha, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  // Red is masked after the shift and green and blue before it, so each keeps its low 8 bits:
  // (255, 255, 128, 0) gives 0xFFFF8000. Alpha is not masked.
  text::State().settings.foreground =
      (alpha << 24) + ((red << 16) & 0xFFFFFFu) + ((green & 255u) << 8) + (blue & 255u);
}

char* TextFont(char* previous) {
  // Hands back a new copy, made before the previous text is freed.
  char* face = arrays::NewText(text::State().settings.face.c_str());
  core::Free(previous);
  return face;
}

std::uint32_t TextSize() { return text::State().settings.size; }

// Bold counts 2 and italic 1, so bold italic gives 3.
int TextStyle() {
  const text::TextSettings& s = text::State().settings;
  return (s.bold ? 2 : 0) + (s.italic ? 1 : 0);
}

int TextBackgroundType() { return text::State().settings.opaque ? 1 : 0; }

// Sums the advances. On screen LayOutGlyphs moves by width × scale / scale, so this matches where
// TextAt ends.
int TextWidth(const char* text) {
  int width = 0;
  ForEachGlyph(text, [&](const text::GlyphBox& glyph) { width += glyph.width; });
  return width;
}

// The tallest cell, not a line count; an empty or null text gives 0.
int TextHeight(const char* text) {
  int height = 0;
  ForEachGlyph(text, [&](const text::GlyphBox& glyph) { height = std::max(height, glyph.height); });
  return height;
}

// Copies the 16 floats in their given order; a null matrix leaves the position unchanged.
void PositionText3D(const float matrix[16]) {
  if (!matrix) return;
  std::memcpy(text::State().positionMatrix.m, matrix, sizeof(float) * 16);
}

}  // namespace vanta
