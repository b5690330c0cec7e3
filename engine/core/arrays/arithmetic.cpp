// Power and arithmetic routines of the numeric value types. Division and remainder by zero give
// 0 rather than a trap or an infinity; 64-bit integers wrap in two's complement, the most
// negative value divided by -1 included.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/arrays/truncation.h"
#include "vanta/arrays.h"

namespace vanta {

double PowerInteger(std::int32_t base, std::int32_t exponent) {
  return std::pow(static_cast<double>(base), static_cast<double>(exponent));
}

std::uint8_t PowerByte(std::uint8_t base, std::uint8_t exponent) {
  return static_cast<std::uint8_t>(arrays::TruncateToLong(PowerInteger(base, exponent)));
}

std::uint16_t PowerWord(std::uint16_t base, std::uint16_t exponent) {
  return static_cast<std::uint16_t>(arrays::TruncateToLong(PowerInteger(base, exponent)));
}

double PowerDword(std::uint32_t base, std::uint32_t exponent) {
  return std::pow(static_cast<double>(base), static_cast<double>(exponent));
}

float PowerFloat(float base, float exponent) {
  return static_cast<float>(std::pow(double{base}, double{exponent}));
}

float PowerDouble(double base, double exponent) {
  return static_cast<float>(std::pow(base, exponent));
}

double PowerLong(std::int64_t base, std::int64_t exponent) {
  return std::pow(static_cast<double>(base), static_cast<double>(exponent));
}

float MultiplyFloats(float a, float b) { return a * b; }
float AddFloats(float a, float b) { return a + b; }
float SubtractFloats(float a, float b) { return a - b; }
float DivideFloats(float a, float b) { return b == 0 ? 0.0f : a / b; }
float FloatRemainder(float a, float b) { return b == 0 ? 0.0f : std::fmod(a, b); }

double MultiplyDoubles(double a, double b) { return a * b; }
double AddDoubles(double a, double b) { return a + b; }
double SubtractDoubles(double a, double b) { return a - b; }

// Through unsigned arithmetic, where overflow is defined to wrap.
std::int64_t MultiplyLongs(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

std::int64_t AddLongs(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t SubtractLongs(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

std::int64_t DivideLongs(std::int64_t a, std::int64_t b) {
  if (b == 0) return 0;
  // The quotient 2^63 wraps to the dividend itself; the processor would trap instead.
  if (b == -1) return SubtractLongs(0, a);
  return a / b;
}

}  // namespace vanta
