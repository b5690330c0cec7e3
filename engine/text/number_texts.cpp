// The string commands between numbers and texts.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/text/returned_text.h"
#include "vanta/text.h"

namespace vanta {

namespace {

// A negative snprintf result (an encoding error) gives an empty text.
template <typename... Args>
char* Formatted(char* previous, const char* format, Args... args) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  return text::ReturnText(previous, std::string_view(buffer, length > 0 ? static_cast<std::size_t>(length) : 0));
}

}  // namespace

// A null or empty text gives 0. The unsigned cast keeps codes 128 to 255 positive.
int CharacterCode(const char* text) { return text ? static_cast<unsigned char>(text[0]) : 0; }

// Always 33 characters: "%" and then 32 digits, highest bit first, so 5 ends in "101" after 29
// zeros.
char* BitString(char* previous, std::uint32_t value) {
  std::string bits = "%";
  for (int bit = 31; bit >= 0; --bit) bits += (value >> bit) & 1 ? '1' : '0';
  return text::ReturnText(previous, bits);
}

// Upper case with no prefix: 255 gives "FF".
char* HexString(char* previous, std::uint32_t value) { return Formatted(previous, "%X", value); }
char* IntegerText(char* previous, int value) { return Formatted(previous, "%d", value); }
// The float is widened to double first, so 0.1f shows as "0.10000000149"; %g drops trailing zeros.
char* FloatText(char* previous, float value) {
  return Formatted(previous, "%.12g", static_cast<double>(value));
}
char* DoubleText(char* previous, double value) { return Formatted(previous, "%.16g", value); }

// strtod stops at the first character it cannot use; a text with no number gives 0.
float TextToFloat(const char* text) {
  return text ? static_cast<float>(std::strtod(text, nullptr)) : 0.0f;
}

std::int64_t TextToInteger64(const char* text) {
  // Out of range values saturate (strtoll's answer), never wrap.
  return text ? static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)) : 0;
}

}  // namespace vanta
