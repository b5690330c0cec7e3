// The engine against a peer over several rounds of one run: each renderer draws in a child
// process of its own (frame_child.h), the two alternating so that a change in the machine's
// speed reaches both; each round's milliseconds per frame are printed, then the best of each and
// the engine's time as a multiple of the peer's (the goal is at most 1.0).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "bench/checker_bmp.h"
#include "bench/frame_child.h"

namespace vanta::bench {

// Opens a renderer in the child: the function that draws one frame and waits until GL has
// finished it, or an empty function when it cannot open.
using FrameOpener = std::function<std::function<void()>()>;

// Milliseconds per frame, of the clock and of processor time (all the child's threads, GL's
// included: steadier than the clock on a machine other work shares).
struct FrameTimes {
  double wall = std::numeric_limits<double>::max(), cpu = wall;
};

// Times over `frames` frames after a few to warm up; nullopt on failure.
inline std::optional<FrameTimes> MeasureFrames(const FrameOpener& open, int frames) {
  FrameChild child(open);
  if (!child.Ready()) return std::nullopt;
  for (int i = 0; i < 5; ++i) child.DrawFrame();
  const double cpuStart = child.CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i)
    if (!child.DrawFrame()) return std::nullopt;
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return FrameTimes{spent.count() / frames, (child.CpuSeconds() - cpuStart) * 1000 / frames};
}

// Exit status: 0, or 1 when a renderer did not open or stopped.
inline int RunAgainstPeer(const char* bench, const char* peerName, int rounds, int frames,
                          const FrameOpener& engine, const FrameOpener& peer) {
  FrameTimes bestEngine, bestPeer;
  for (int round = 0; round < rounds; ++round) {
    const std::optional<FrameTimes> e = MeasureFrames(engine, frames);
    const std::optional<FrameTimes> p = MeasureFrames(peer, frames);
    if (!e || !p) {
      std::fprintf(stderr, "%s bench: an engine did not open or stopped\n", bench);
      return 1;
    }
    std::printf("round %d: engine %7.2f ms/frame (cpu %7.2f)   peer %7.2f ms/frame (cpu %7.2f)\n",
                round + 1, e->wall, e->cpu, p->wall, p->cpu);
    std::fflush(stdout);  // before the next child is forked with a copy of the buffer
    bestEngine = {std::min(bestEngine.wall, e->wall), std::min(bestEngine.cpu, e->cpu)};
    bestPeer = {std::min(bestPeer.wall, p->wall), std::min(bestPeer.cpu, p->cpu)};
  }
  std::printf("best of %d: engine %7.2f ms/frame   peer (%s) %7.2f ms/frame   ratio %.2f\n",
              rounds, bestEngine.wall, peerName, bestPeer.wall, bestEngine.wall / bestPeer.wall);
  std::printf("processor time: engine %7.2f ms/frame   peer %7.2f ms/frame   ratio %.2f\n",
              bestEngine.cpu, bestPeer.cpu, bestEngine.cpu / bestPeer.cpu);
  return 0;
}

// A benchmark of a whole scene that both renderers draw in an X window with the checker picture.
struct SceneBench {
  const char* name;      // as in "<name> bench: ..." and bench/<name>/run-under-xvfb
  const char* peerName;  // what of the peer draws the scene
  int defaultFrames;
  std::function<void()> (*openEngine)(const std::string& picture);
  std::function<void()> (*openPeer)(const std::string& picture);
};

// The whole run: `[rounds] [frames per round]` from the command line; needs an X display.
inline int RunSceneBench(int argc, char** argv, const SceneBench& bench) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : bench.defaultFrames;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "%s bench: no X display (run it under bench/%s/run-under-xvfb)\n",
                 bench.name, bench.name);
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const std::string picture = WriteCheckerBmp();
  const int status = RunAgainstPeer(
      bench.name, bench.peerName, rounds, frames, [&] { return bench.openEngine(picture); },
      [&] { return bench.openPeer(picture); });
  unlink(picture.c_str());
  return status;
}

}  // namespace vanta::bench
