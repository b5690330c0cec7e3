// Conversions between the value types: floating to integer by truncation to 64 bits and then the
// low bits of the target, integer narrowing by the low bits, and rounding to the nearest value
// when converting to a floating type.
#include <cstdint>

#include "engine/core/arrays/truncation.h"
#include "vanta/arrays.h"

namespace vanta {

std::uint8_t DoubleToByte(double value) { return LongToByte(arrays::TruncateToLong(value)); }
std::uint16_t DoubleToWord(double value) { return LongToWord(arrays::TruncateToLong(value)); }
std::uint32_t DoubleToDword(double value) { return LongToDword(arrays::TruncateToLong(value)); }
std::int32_t DoubleToInteger(double value) { return LongToInteger(arrays::TruncateToLong(value)); }
std::int64_t DoubleToLong(double value) { return arrays::TruncateToLong(value); }

// Saturates at the top (infinity and values past 64 bits included); negative values keep their
// low bits like every other conversion.
std::uint32_t FloatToDword(float value) {
  if (value >= 4294967296.0f) return UINT32_MAX;
  return LongToDword(arrays::TruncateToLong(value));
}

std::uint8_t LongToByte(std::int64_t value) { return static_cast<std::uint8_t>(value); }
std::uint16_t LongToWord(std::int64_t value) { return static_cast<std::uint16_t>(value); }
std::uint32_t LongToDword(std::int64_t value) { return static_cast<std::uint32_t>(value); }
std::int32_t LongToInteger(std::int64_t value) { return static_cast<std::int32_t>(value); }

float LongToFloat(std::int64_t value) { return static_cast<float>(value); }
double LongToDouble(std::int64_t value) { return static_cast<double>(value); }
float DoubleToFloat(double value) { return static_cast<float>(value); }

}  // namespace vanta
