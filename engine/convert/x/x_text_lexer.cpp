// The text encoding's tokens.
#include <cctype>
#include <charconv>

#include "engine/convert/x/x_tokens.h"

namespace vanta::convert::x {

namespace {

// The separators of the encoding's white space (the C locale's set, without a locale look-up).
bool Space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// '-' and '.' are name characters too. A sign or point that starts a number is taken as a number,
// because StartsNumber is tested before NameChar.
bool NameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; }

bool Digit(const char* p, const char* end) {
  return p < end && std::isdigit(static_cast<unsigned char>(*p));
}

// A number starts with a digit, or a sign or point before one ("-.5" too).
bool StartsNumber(const char* p, const char* end) {
  if (Digit(p, end)) return true;
  // Only ever called with p before end.
  if (*p != '-' && *p != '+' && *p != '.') return false;
  // A sign may be followed by a point, so "-.5", "+.5" and ".5" all start numbers, but "-." and
  // "-x" do not.
  return Digit(p + 1, end) || (*p != '.' && p + 1 < end && p[1] == '.' && Digit(p + 2, end));
}

}  // namespace

bool LexText(std::span<const std::uint8_t> body, Tokens& out) {
  const char* p = reinterpret_cast<const char*>(body.data());
  const char* const end = p + body.size();
  while (p < end) {
    const auto c = static_cast<unsigned char>(*p);
    // A point that starts no number is dropped as a separator.
    if (Space(c) || c == ';' || c == ',' || c == '[' || c == ']' ||
        (c == '.' && !StartsNumber(p, end))) {  // separators, and the "[...]" of templates
      ++p;
    } else if (c == '#' || (c == '/' && p + 1 < end && p[1] == '/')) {
      while (p < end && *p != '\n') ++p;
    } else if (c == '<') {  // a GUID
      while (p < end && *p != '>') ++p;
      // A GUID with no closing bracket fails the whole body.
      if (p == end) return false;
      ++p;
    } else if (c == '{' || c == '}') {
      out.Add(c == '{' ? TokenKind::Open : TokenKind::Close);
      ++p;
    } else if (c == '"') {
      // Strings have no escapes: a string ends at the next quote, which must exist.
      const char* start = ++p;
      while (p < end && *p != '"') ++p;
      if (p == end) return false;
      out.Add(TokenKind::String, std::string_view(start, std::size_t(p - start)));
      ++p;
    } else if (StartsNumber(p, end)) {
      double value = 0;
      // from_chars does not accept a leading '+', so it is stepped over.
      const char* from = p + (c == '+' ? 1 : 0);
      const auto [next, error] = std::from_chars(from, end, value);
      if (error != std::errc() || next == from) return false;
      // Adjacent numbers join one Numbers token.
      out.Number(value);
      p = next;
    } else if (NameChar(c)) {
      const char* start = p;
      while (p < end && NameChar(static_cast<unsigned char>(*p))) ++p;
      const std::string_view name(start, std::size_t(p - start));
      // Only the exact lowercase word "template" is the keyword.
      out.Add(name == "template" ? TokenKind::Template : TokenKind::Name, name);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace vanta::convert::x
