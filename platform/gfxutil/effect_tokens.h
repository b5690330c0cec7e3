// The tokens of an effect file: identifiers, numbers, string literals and single-character
// symbols, each with its place in the text. Comments are skipped, and so are preprocessor lines,
// which stay in the source for the shader compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

struct EffectToken {
  enum class Kind : std::uint8_t { Identifier, Number, String, Symbol, End };
  Kind kind = Kind::End;
  std::string_view text;      // a string literal without its quotes
  std::size_t begin = 0, end = 0;  // bytes of the text it covers, quotes included
  std::uint32_t line = 1, column = 1;

  bool Is(char symbol) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == symbol; }
  // An identifier spelled `word`, compared without case.
  bool IsWord(std::string_view word) const;
};

// Editors on Windows often start a file with UTF-8's byte order mark; it is skipped.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The tokens of `text`, ending with one End token; fails on an unterminated comment or string
// and on a character that starts no token.
gpu::ShaderResult<std::vector<EffectToken>> TokenizeEffect(std::string_view text);

// "(line,column): error: message".
std::string EffectError(std::uint32_t line, std::uint32_t column, std::string_view message);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace vanta::gfxutil
