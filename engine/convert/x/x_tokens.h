// The tokens both X file encodings are read into before the tree is built.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vanta::convert::x {

enum class TokenKind : std::uint8_t { Name, String, Number, Open, Close, Template };

// Trivially copyable, so a long token list grows by plain copies; names and strings point into
// the bytes being read, which outlive the tokens.
struct Token {
  TokenKind kind;
  double number = 0;
  std::string_view text;  // Name and String
};

// The text encoding: names, quoted strings, numbers, braces; separators, GUIDs in angle brackets
// and comments (// and #) are dropped. False for a character no token starts with.
bool LexText(std::span<const std::uint8_t> body, std::vector<Token>& tokens);

// The binary encoding (16-bit token codes), with floats of `floatBits` (32 or 64) bits.
bool LexBinary(std::span<const std::uint8_t> body, int floatBits, std::vector<Token>& tokens);

}  // namespace vanta::convert::x
