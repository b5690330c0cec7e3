// A 15-bit linear congruential generator (0 ... 32 767), the sequence particle and terrain
// randomness is specified in, kept per module so one module's draws do not shift another's.
#pragma once

#include <cstdint>

namespace vanta::shared {

class Rand15 {
 public:
  int Next() {
    seed_ = seed_ * 214013u + 2531011u;
    return static_cast<int>(seed_ >> 16 & 0x7FFF);
  }
  float Unit() { return static_cast<float>(Next()) / 32767.0f; }  // 0 ... 1

 private:
  std::uint32_t seed_ = 1;
};

}  // namespace vanta::shared
