// Floating values to integers as the processor's truncating conversion does it: toward zero,
// with NaN and values outside the 64-bit range giving the "integer indefinite" value -2^63
// (plain C++ leaves those undefined).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vanta::arrays {

inline std::int64_t TruncateToLong(double value) {
  if (std::isnan(value) || value >= 0x1p63 || value < -0x1p63)
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace vanta::arrays
