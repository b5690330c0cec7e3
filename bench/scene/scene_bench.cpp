// Whole frames of a 3D scene: 2 000 separately placed, textured boxes lit by one directional
// light, each turned every frame, at 640 x 480, drawn by the engine and by a mature peer engine
// (its OpenGL driver), each in a process of its own, alternating over the rounds of one run.
// Needs an X display (run it under Xvfb: bench/scene/run-under-xvfb); both draw through Mesa's
// llvmpipe there. Prints each one's best time per frame and the engine's as a multiple of the
// peer's; the goal is at most 1.0.
//   vanta_bench_scene [rounds] [frames per round]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

#include "bench/frame_child.h"
#include "bench/scene/scene.h"

namespace {

using Opener = std::function<void()> (*)(const std::string&);

// Milliseconds per frame over `frames` frames after a few to warm up; negative on failure.
double MeasureFrames(Opener open, const std::string& picture, int frames) {
  vanta::bench::FrameChild child([&] { return open(picture); });
  if (!child.Ready()) return -1;
  for (int i = 0; i < 5; ++i) child.DrawFrame();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i)
    if (!child.DrawFrame()) return -1;
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "scene bench: no X display (run it under bench/scene/run-under-xvfb)\n");
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const std::string picture = vanta::bench::WriteCheckerBmp();
  double engine = std::numeric_limits<double>::max(), peer = engine;
  int status = 0;
  for (int round = 0; round < rounds && status == 0; ++round) {
    const double e = MeasureFrames(vanta::bench::OpenEngineScene, picture, frames);
    const double p = MeasureFrames(vanta::bench::OpenPeerScene, picture, frames);
    if (e < 0 || p < 0) {
      std::fprintf(stderr, "scene bench: an engine did not open or stopped\n");
      status = 1;
      break;
    }
    std::printf("round %d: engine %7.2f ms/frame   peer %7.2f ms/frame\n", round + 1, e, p);
    engine = std::min(engine, e);
    peer = std::min(peer, p);
  }
  unlink(picture.c_str());
  if (status == 0)
    std::printf("best of %d: engine %7.2f ms/frame   peer (OpenGL driver) %7.2f ms/frame   "
                "ratio %.2f\n",
                rounds, engine, peer, engine / peer);
  return status;
}
