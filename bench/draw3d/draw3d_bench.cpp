// 3D draw path throughput: 2 000 separately placed boxes a frame (24 vertices each, their own
// world matrix, one texture, one directional light) at 640 x 480 on llvmpipe. The engine's
// device draws them as a 3D module does; a hand-written OpenGL 3.3 program draws the same frame
// with the least GL work. Each draws in a process of its own (bench/frame_child.h), as a fresh
// program and with the allocator pinned; the two alternate over several rounds so that a change
// in the machine's speed reaches both. Prints milliseconds per frame (median of the rounds) and
// the device's time as a multiple of the hand-written program's; the goal is at most 1.3.
//   vanta_bench_draw3d [rounds] [frames per round]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/draw3d/renderers.h"
#include "bench/frame_child.h"

namespace {

using Opener = std::function<void()> (*)();

// Milliseconds per frame over `frames` frames after a few to warm up; negative on failure.
double MeasureFrames(Opener open, bool pinned, int frames) {
  vanta::bench::FrameChild child([&] {
    if (pinned) vanta::bench::PinAllocator();
    return open();
  });
  if (!child.Ready()) return -1;
  for (int i = 0; i < 5; ++i) child.DrawFrame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    if (!child.DrawFrame()) return -1;
  }
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  for (const bool pinned : {false, true}) {
    std::vector<double> device, handWritten;
    for (int round = 0; round < rounds; ++round) {
      device.push_back(MeasureFrames(vanta::bench::OpenDeviceRenderer, pinned, frames));
      handWritten.push_back(MeasureFrames(vanta::bench::OpenHandWrittenRenderer, pinned, frames));
      if (device.back() < 0 || handWritten.back() < 0) {
        std::fprintf(stderr, "draw3d: a renderer did not open or stopped\n");
        return 1;
      }
    }
    const double d = Median(device), h = Median(handWritten);
    std::printf("%-16s device %7.2f ms/frame   hand-written GL %7.2f ms/frame   ratio %.2f\n",
                pinned ? "pinned allocator" : "fresh process", d, h, d / h);
  }
  return 0;
}
