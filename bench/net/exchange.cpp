// The figures of a run, and how a side gives up.
#include "bench/net/exchange.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace vanta::bench::net {

void Fail(const std::string& what) {
  std::fprintf(stderr, "net bench: %s\n", what.c_str());
  std::fflush(stderr);
  // _exit skips stream flushing and exit handlers, so the flush above is needed for the message to
  // appear.
  _exit(1);
}

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

Figures Summarise(std::vector<double> roundTripsUs, Clock::duration blockTime) {
  std::sort(roundTripsUs.begin(), roundTripsUs.end());
  Figures f;
  // With 10,000 sorted samples, index 5,000 gives the median and index 9,900 the 99th percentile.
  f.medianUs = roundTripsUs[roundTripsUs.size() / 2];
  f.p99Us = roundTripsUs[roundTripsUs.size() * 99 / 100];
  // 500 × 100,000 bytes divided by microseconds gives bytes per microsecond, which equals
  // megabytes per second.
  f.megabytesPerSecond = double(Blocks) * BlockBytes / Microseconds(blockTime);
  return f;
}

}  // namespace vanta::bench::net
