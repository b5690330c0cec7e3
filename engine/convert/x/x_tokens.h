// The tokens both X file encodings are read into before the tree is built.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vanta::convert::x {

enum class TokenKind : std::uint8_t { Name, String, Numbers, Open, Close, Template };

// Trivially copyable, so a long token list grows by plain copies; names and strings point into
// the bytes being read, which outlive the tokens. Numbers in a row (the bulk of a file) make one
// token: `count` values from `first` on in the lexer's number list.
struct Token {
  TokenKind kind;
  std::uint32_t first = 0, count = 0;  // Numbers
  std::string_view text;               // Name and String
};

// What a lexer makes: the tokens and the values their number runs name.
struct Tokens {
  std::vector<Token> tokens;
  std::vector<double> numbers;

  void Add(TokenKind kind, std::string_view text = {}) { tokens.push_back({kind, 0, 0, text}); }
  // One value, joining the run before it when the last token is that run.
  void Number(double value) {
    if (tokens.empty() || tokens.back().kind != TokenKind::Numbers)
      tokens.push_back({TokenKind::Numbers, static_cast<std::uint32_t>(numbers.size()), 0, {}});
    numbers.push_back(value);
    ++tokens.back().count;
  }
};

// The text encoding: names, quoted strings, numbers, braces; separators, GUIDs in angle brackets
// and comments (// and #) are dropped. False for a character no token starts with.
bool LexText(std::span<const std::uint8_t> body, Tokens& out);

// The binary encoding (16-bit token codes), with floats of `floatBits` (32 or 64) bits.
bool LexBinary(std::span<const std::uint8_t> body, int floatBits, Tokens& out);

}  // namespace vanta::convert::x
