// Character sets of the other platform and the code pages behind them: which encoding a set's
// bytes are in, which language a face must cover, and the decoding of texts into code points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vanta::font {

// The iconv name of a character set's code page (Western for unknown sets).
const char* CodePageOf(int characterSet);
// The language (RFC 3066) fontconfig should find glyphs for; empty for Western text.
const char* LanguageOf(int characterSet);
bool IsDoubleByteSet(int characterSet);

// Decodes texts of one character set. Bytes (or byte pairs) the code page has no character for
// become code point 0, which draws the face's missing-glyph box.
class TextDecoder {
 public:
  explicit TextDecoder(int characterSet);
  std::vector<char32_t> Decode(std::string_view text) const;

 private:
  int characterSet_;
  char32_t singleBytes_[256] = {};
};

}  // namespace vanta::font
