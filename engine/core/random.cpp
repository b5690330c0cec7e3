// Rnd and Randomize on the engine's own generator: the classic 15-bit linear congruential
// sequence (0 to 32 767), so a seed gives the same numbers on every system. Large ranges are
// built from several draws, in 64-bit arithmetic so no range overflows.
#include <cstdint>

#include "vanta/commands.h"

namespace vanta {

namespace {

std::uint32_t seed = 1;

std::int64_t Draw() {
  seed = seed * 214013u + 2531011u;
  return static_cast<std::int64_t>((seed >> 16) & 0x7FFF);
}

}  // namespace

void Randomize(std::uint32_t value) { seed = value; }

int Rnd(int n) {
  if (n <= 0) return 0;
  std::int64_t b = 0;
  if (n > 1000) b = Draw() * 1000;
  if (n > 100) b += Draw() * 100;
  if (n > 10) b += Draw() * 10;
  return static_cast<int>((b + Draw()) % (static_cast<std::int64_t>(n) + 1));
}

}  // namespace vanta
