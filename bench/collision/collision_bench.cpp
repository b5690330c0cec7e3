// Runs both collision worlds over the same frames and prints the time of a frame in each and
// their ratio (the engine's time over Bullet's: at most 1 is the goal).
#include <chrono>
#include <cstdio>

#include "bench/collision/scene.h"
#include "bench/collision/worlds.h"

namespace {

constexpr int kWarmUpFrames = 5, kTimedFrames = 60;

// Milliseconds a frame, and the picks that hit over the timed frames.
template <typename Frame>
double Time(Frame frame, int& picked) {
  for (int f = 0; f < kWarmUpFrames; ++f) frame(f);
  picked = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int f = kWarmUpFrames; f < kWarmUpFrames + kTimedFrames; ++f) picked += frame(f);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kTimedFrames;
}

}  // namespace

int main() {
  using namespace vanta::bench;
  BuildVantaWorld();
  BuildBulletWorld();
  int vantaPicked = 0, bulletPicked = 0;
  const double bullet = Time(BulletFrame, bulletPicked);
  const double vanta = Time(VantaFrame, vantaPicked);
  FreeBulletWorld();
  std::printf("collision frame: %d movers with automatic response, %d picks of a %d-triangle mesh\n",
              kMovers, kPicks, kQuads * kQuads * 2);
  std::printf("  vanta   %8.3f ms/frame  (%d of %d picks hit)\n", vanta, vantaPicked,
              kPicks * kTimedFrames);
  std::printf("  bullet  %8.3f ms/frame  (%d of %d picks hit)\n", bullet, bulletPicked,
              kPicks * kTimedFrames);
  std::printf("  ratio   %8.3f (vanta / bullet; goal <= 1)\n", vanta / bullet);
  return 0;
}
