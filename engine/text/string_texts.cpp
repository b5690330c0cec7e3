// The string commands that cut, convert and build texts. Counts are clamped to the text, so
// no command reads or writes outside its operand or its result.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/memory_service.h"
#include "engine/text/returned_text.h"
#include "vanta/text.h"

namespace vanta {

namespace {

// A null text is treated as empty.
std::string_view View(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Counts below 1 give 0 and counts past the end give the length: Clamp(10, 4) is 4 and Clamp(-3,
// 4) is 0.
std::size_t Clamp(int n, std::size_t length) {
  return n < 1 ? 0 : std::min(static_cast<std::size_t>(n), length);
}

template <typename Convert>
char* Converted(char* previous, const char* text, Convert convert) {
  // Works on a copy, so the operand stays intact even when it is also the previous text that
  // ReturnText frees.
  std::string copy(View(text));
  std::transform(copy.begin(), copy.end(), copy.begin(), [&](char c) {
    // The unsigned cast lets bytes 128 to 255 reach the converter, which passes them through
    // unchanged.
    return static_cast<char>(convert(static_cast<unsigned char>(c)));
  });
  return text::ReturnText(previous, copy);
}

// Case changes touch the 26 Latin letters only, whatever the locale.
int AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
int AsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

}  // namespace

int TextLength(const char* text) { return static_cast<int>(View(text).size()); }

// Counts from the start: "hello" with 2 gives "he".
char* LeftText(char* previous, const char* text, int n) {
  const std::string_view t = View(text);
  return text::ReturnText(previous, t.substr(0, Clamp(n, t.size())));
}

char* RightText(char* previous, const char* text, int n) {
  const std::string_view t = View(text);
  // Starts at the length minus the clamped count: "hello" with 3 starts at 2, giving "llo"; a
  // count past the length gives the whole text.
  return text::ReturnText(previous, t.substr(t.size() - Clamp(n, t.size())));
}

// Positions start at 1; 0 or a position past the end gives an empty text.
char* CharacterAt(char* previous, const char* text, int position) {
  const std::string_view t = View(text);
  if (position < 1 || static_cast<std::size_t>(position) > t.size())
    return text::ReturnText(previous, "");
  return text::ReturnText(previous, t.substr(static_cast<std::size_t>(position) - 1, 1));
}

char* LowerText(char* previous, const char* text) { return Converted(previous, text, AsciiLower); }
char* UpperText(char* previous, const char* text) { return Converted(previous, text, AsciiUpper); }

char* CharacterText(char* previous, int code) {
  // Only the low byte is kept, so 321 gives 65, "A". A zero byte gives an empty text, since it
  // would end the text.
  const char c = static_cast<char>(code);
  return text::ReturnText(previous, c ? std::string_view(&c, 1) : std::string_view());
}

char* Spaces(char* previous, int n) {
  // A count below 1 gives an empty text.
  return text::ReturnText(previous, std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '));
}

int AppendText(char** destination, const char* source) {
  if (!destination) return 0;
  // Joined before ReturnText frees the old destination, which is one of its operands.
  const std::string joined = std::string(View(*destination)) + std::string(View(source));
  char* grown = text::ReturnText(*destination, joined);
  *destination = grown;
  // Returns the bytes used including the terminator: "ab" and "cde" give 6. A null destination
  // pointer gives 0.
  return grown ? static_cast<int>(joined.size()) + 1 : 0;
}

void ReverseText(char* text) {
  // Reverses in place with no new text; null is ignored.
  if (text) std::reverse(text, text + std::strlen(text));
}

}  // namespace vanta
