// A real level loaded and flown through: an OpenArena level out of Debian's packages loaded, then
// drawn along a fixed camera path at 640 x 480, by the engine and by a mature peer engine (its
// own level loader and OpenGL driver), each in a process of its own, alternating over the
// rounds of one run. Needs an X display (bench/world/run-under-xvfb); both draw through Mesa's
// llvmpipe there. Load time is the level's alone, each engine already open. Prints each one's
// best load time and time per frame, and the engine's as a
// multiple of the peer's; the goals are at most 0.5 for loading and 0.7 for frames.
//   vanta_bench_world [rounds] [frames per round]
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

#include "bench/frame_child.h"
#include "bench/world/world.h"
#include "engine/world/bsp_file.h"
#include "engine/world/entities.h"
#include "platform/gfxutil/zip_archive.h"

namespace {

using vanta::bench::LevelPoint;
using Opener = vanta::bench::PathFrame (*)(const LevelPoint&, double&);
using Clock = std::chrono::steady_clock;

// The level's player start, read here before either engine opens.
bool FindStart(LevelPoint& start) {
  std::ifstream in(vanta::bench::kArchive, std::ios::binary);
  auto archive = vanta::gfxutil::ZipArchive::Open(
      std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  if (!archive) return false;
  const auto* member = archive->Find("maps/" + vanta::bench::kLevel + ".bsp");
  const auto bytes = member ? archive->Read(*member) : std::nullopt;
  const auto level = bytes ? vanta::world::ReadBspLevel(*bytes) : std::nullopt;
  const auto found = level ? vanta::world::FindPlayerStart(level->entities) : std::nullopt;
  if (!found) return false;
  start = {found->origin[0], found->origin[1], found->origin[2]};
  return true;
}

struct Times {
  double loadMs = -1, frameMs = -1;
};

// Milliseconds to load the level (in the child, the engine already open, handed back through a
// shared page) and per frame over `frames` frames after a few to warm up.
Times Measure(Opener open, const LevelPoint& start, int frames) {
  Times times;
  void* page = mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return times;
  auto* loadMs = static_cast<double*>(page);
  *loadMs = -1;
  int frame = 0;
  {
    vanta::bench::FrameChild child([&]() -> std::function<void()> {
      vanta::bench::PinAllocator();
      auto draw = open(start, *loadMs);
      if (!draw) return {};
      return [draw, &frame] { draw(frame++); };
    });
    if (child.Ready()) {
      for (int i = 0; i < 5; ++i) child.DrawFrame();
      const auto started = Clock::now();
      bool drawn = true;
      for (int i = 0; i < frames && drawn; ++i) drawn = child.DrawFrame();
      if (drawn) {
        times.frameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count() / frames;
        times.loadMs = *loadMs;
      }
    }
  }
  munmap(page, sizeof(double));
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : vanta::bench::kPathFrames;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "world bench: no X display (run it under bench/world/run-under-xvfb)\n");
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "x11", 1);
  LevelPoint start;
  if (!FindStart(start)) {
    std::fprintf(stderr, "world bench: no level %s in %s\n", vanta::bench::kLevel.c_str(),
                 vanta::bench::kArchive.c_str());
    return 1;
  }
  constexpr double kNone = std::numeric_limits<double>::max();
  Times engine{kNone, kNone}, peer{kNone, kNone};
  for (int round = 0; round < rounds; ++round) {
    const Times e = Measure(vanta::bench::OpenEngineLevel, start, frames);
    const Times p = Measure(vanta::bench::OpenPeerLevel, start, frames);
    if (e.frameMs < 0 || p.frameMs < 0) {
      std::fprintf(stderr, "world bench: an engine did not open, load or draw\n");
      return 1;
    }
    std::printf("round %d: engine load %7.1f ms, %6.2f ms/frame   peer load %7.1f ms, %6.2f ms/frame\n",
                round + 1, e.loadMs, e.frameMs, p.loadMs, p.frameMs);
    std::fflush(stdout);  // before the next child copies the buffer
    engine = {std::min(engine.loadMs, e.loadMs), std::min(engine.frameMs, e.frameMs)};
    peer = {std::min(peer.loadMs, p.loadMs), std::min(peer.frameMs, p.frameMs)};
  }
  std::printf("best of %d: engine load %.1f ms, %.2f ms/frame   peer load %.1f ms, %.2f ms/frame\n"
              "ratios: load %.2f (goal 0.5), frame %.2f (goal 0.7)\n",
              rounds, engine.loadMs, engine.frameMs, peer.loadMs, peer.frameMs, engine.loadMs / peer.loadMs,
              engine.frameMs / peer.frameMs);
  return 0;
}
