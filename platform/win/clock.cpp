// The millisecond clock (wrapping at 2^32 like the one the engine was written for), the
// high-resolution clock and sleeping, all on CLOCK_MONOTONIC.
#include <time.h>

#include <cerrno>

#include "platform/win/win.h"

namespace vanta::win {
namespace {

std::uint32_t& TimeOffset() {
  static std::uint32_t offset = 0;
  return offset;
}

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace

std::uint32_t TimeGetTime() {
  const timespec now = Now();
  const std::uint64_t milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                     static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(milliseconds) + TimeOffset();
}

double HighResolutionSeconds() {
  const timespec now = Now();
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SleepMilliseconds(std::uint32_t ms) {
  timespec remaining{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

void SetTimeOffsetForTesting(std::uint32_t offset) { TimeOffset() = offset; }

}  // namespace vanta::win
