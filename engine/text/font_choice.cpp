// Font requests from the text settings.
//
// A non-zero character set asks for the size as a cell height in that set and is remembered.
// With set 0 and nothing remembered the size (times the atlas scale) is a cell height too; once
// a set has been remembered, set 0 asks for the size in points at the screen's 96 dots per inch
// (a character height) in the remembered set.
#include "engine/text/font_choice.h"

#include <cstdint>

namespace vanta::text {

namespace {

// a * b / c rounded to the nearest integer, as the other platform's MulDiv.
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t product = a * b;
  return static_cast<int>(product >= 0 ? (product + c / 2) / c : (product - c / 2) / c);
}

bool IsDoubleByte(int set) { return set == 128 || set == 129 || set == 134 || set == 136; }

}  // namespace

font::FontRequest FontRequestFor(TextState& state, float scale) {
  const TextSettings& s = state.settings;
  font::FontRequest request;
  request.face = s.face;
  request.bold = s.bold;
  request.italic = s.italic;
  if (s.characterSet != 0) {
    request.height = static_cast<int>(s.size);
    request.characterSet = s.characterSet;
    state.rememberedSet = s.characterSet;
  } else if (state.rememberedSet == 0) {
    request.height = static_cast<int>(static_cast<float>(s.size) * scale);
    request.characterSet = 0;
  } else {
    const int dotsPerInch = static_cast<int>(static_cast<float>(font::ScreenDotsPerInch) * scale);
    request.height = -MulDiv(s.size, dotsPerInch, 72);
    request.characterSet = state.rememberedSet;
  }
  state.settings.doubleByte = IsDoubleByte(state.rememberedSet);
  return request;
}

}  // namespace vanta::text
