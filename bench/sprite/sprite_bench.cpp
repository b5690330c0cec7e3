// Sprite throughput: every frame 10 000 sprites of a 32 x 32 soft-edged picture, each turned by
// its own angle and alpha-blended, at 640 x 480. The engine draws them as numbered sprites and
// ends the frame with FastSync; SDL2's renderer (OpenGL driver) draws the same with
// SDL_RenderCopyEx and SDL_RenderPresent. Each renderer draws in a fresh process of its own
// (bench/frame_child.h), and the two alternate, so that a drift of the machine's speed shows in
// both.
//
// Two ways of running the frames, both reported:
// - with a readback: every frame reads one pixel back, which waits until GL has drawn it;
// - without: frames follow each other as a game loop with vsync off runs them, and only the last
//   one reads a pixel back, so that the time counts every frame drawn. GL may queue frames
//   without drawing them: on the offscreen window SDL's present does not wait for the
//   rasteriser, so a loop that never reads back finishes long before its frames are drawn, and
//   its process grows by the queued frames (about 2.5 MB each here).
//
// A figure is wall-clock milliseconds per frame and the child's processor time per frame (all
// its threads, GL's included). Usage:
//   vanta_bench_sprites [seconds per figure, default 3] [rounds, default 3]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "bench/frame_child.h"
#include "engine/image/image_data.h"
#include "platform/gpu/gpu.h"
#include "vanta/vanta.h"

namespace {

constexpr int kSprites = 10000, kWidth = 640, kHeight = 480, kSize = 32;

using vanta::bench::FrameChild;

struct Placement {
  int x, y, angle;
};

// The same pseudo-random places for both renderers.
std::vector<Placement> Placements() {
  std::vector<Placement> places;
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < kSprites; ++i)
    places.push_back({static_cast<int>(next() >> 8) % (kWidth - kSize),
                      static_cast<int>(next() >> 8) % (kHeight - kSize),
                      static_cast<int>(next() >> 8) % 360});
  return places;
}

// A disc fading out towards its edge, as 0xAARRGGBB words.
std::vector<std::uint32_t> SoftDisc() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
      const float edge = 1.0f - std::sqrt(dx * dx + dy * dy) / 16.0f;
      const auto alpha = static_cast<std::uint32_t>(255.0f * std::max(0.0f, edge));
      pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(x * 8) << 16 | 0x8000u |
                       static_cast<std::uint32_t>(y * 8));
    }
  return pixels;
}

// Opens the engine with the sprites placed; the frame function turns them and ends the frame.
FrameChild::WaitingFrame OpenEngineSprites() {
  vanta::WireModules();
  if (vanta::OpenEngine(1, kWidth, kHeight, 32, nullptr, "sprites") != 0) return {};
  const std::vector<std::uint32_t> disc = SoftDisc();
  vanta::image::SetImageData(1, kSize, kSize, 32,
                             reinterpret_cast<const unsigned char*>(disc.data()), disc.size() * 4);
  const std::vector<Placement> places = Placements();
  for (int i = 0; i < kSprites; ++i) {
    const Placement& p = places[static_cast<std::size_t>(i)];
    vanta::Sprite(i + 1, p.x, p.y, 1);
    vanta::OffsetSprite(i + 1, kSize / 2, kSize / 2);
  }
  return [places, frame = 0](bool wait) mutable {
    for (int i = 0; i < kSprites; ++i)
      vanta::RotateSprite(
          i + 1, static_cast<float>((places[static_cast<std::size_t>(i)].angle + frame) % 360));
    vanta::FastSync();
    ++frame;
    if (!wait) return;
    auto* back = static_cast<vanta::gpu::Surface*>(vanta::GetCoreData()->BackBufferSurface);
    const vanta::gpu::Rect pixel{0, 0, 1, 1};
    vanta::gpu::LockedRect locked;
    if (vanta::gpu::Succeeded(back->LockRect(locked, &pixel, vanta::gpu::lock::ReadOnly)))
      back->UnlockRect();
  };
}

// Opens SDL's renderer on its OpenGL driver with the picture as a blended texture.
FrameChild::WaitingFrame OpenSdlSprites() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
  SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name) != "opengl")
    return {};
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  const std::vector<std::uint32_t> disc = SoftDisc();
  SDL_UpdateTexture(texture, nullptr, disc.data(), kSize * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return [renderer, texture, places = Placements(), frame = 0](bool wait) mutable {
    SDL_SetRenderDrawColor(renderer, 0, 0, 128, 255);
    SDL_RenderClear(renderer);
    for (const Placement& p : places) {
      const SDL_Rect where{p.x - kSize / 2, p.y - kSize / 2, kSize, kSize};
      SDL_RenderCopyEx(renderer, texture, nullptr, &where, (p.angle + frame) % 360, nullptr,
                       SDL_FLIP_NONE);
    }
    if (wait) {
      std::uint32_t pixel = 0;
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    SDL_RenderPresent(renderer);
    ++frame;
  };
}

struct PerFrame {
  double wallMs = 0, cpuMs = 0;
};

// Frames for about `seconds` after two waited warm-up frames; every frame waits with
// `waitEachFrame`, otherwise only the last. Zero figures when the renderer fails.
PerFrame Measure(FrameChild::WaitingFrame (*open)(), double seconds, bool waitEachFrame) {
  FrameChild child([open] { return open(); });
  if (!child.Ready() || !child.DrawFrame(true) || !child.DrawFrame(true)) return {};
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = child.CpuSeconds();
  const auto elapsed = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  int frames = 0;
  do {
    if (!child.DrawFrame(waitEachFrame)) return {};
    ++frames;
  } while (elapsed() < seconds);
  if (!waitEachFrame) {
    if (!child.DrawFrame(true)) return {};
    ++frames;
  }
  return {elapsed() * 1000.0 / frames, (child.CpuSeconds() - cpuStart) * 1000.0 / frames};
}

struct Range {
  double low = 1e300, high = -1e300;
  void Add(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
};

struct WayFigures {
  Range engineWall, engineCpu, sdlWall, sdlCpu, wallRatio, cpuRatio;
};

void PrintWay(const char* name, const WayFigures& f) {
  std::printf("%s\n", name);
  std::printf("  engine  %6.1f-%6.1f ms a frame, processor %6.1f-%6.1f ms a frame\n",
              f.engineWall.low, f.engineWall.high, f.engineCpu.low, f.engineCpu.high);
  std::printf("  SDL2    %6.1f-%6.1f ms a frame, processor %6.1f-%6.1f ms a frame\n",
              f.sdlWall.low, f.sdlWall.high, f.sdlCpu.low, f.sdlCpu.high);
  std::printf("  engine / SDL2: time %.2f-%.2f, processor %.2f-%.2f\n", f.wallRatio.low,
              f.wallRatio.high, f.cpuRatio.low, f.cpuRatio.high);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("VANTA_MESSAGES", "stderr", 0);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  std::printf("%d rotated, alpha-blended %d x %d sprites a frame at %d x %d; %d rounds of "
              "%.1f s a figure\n",
              kSprites, kSize, kSize, kWidth, kHeight, rounds, seconds);
  WayFigures ways[2];  // [0] with a readback every frame, [1] without
  for (int round = 0; round < rounds; ++round) {
    for (int way = 0; way < 2; ++way) {
      const bool waitEachFrame = way == 0;
      // Alternating which goes first evens out a machine that speeds up or slows down.
      PerFrame engine, sdl;
      if (round % 2 == 0) {
        engine = Measure(OpenEngineSprites, seconds, waitEachFrame);
        sdl = Measure(OpenSdlSprites, seconds, waitEachFrame);
      } else {
        sdl = Measure(OpenSdlSprites, seconds, waitEachFrame);
        engine = Measure(OpenEngineSprites, seconds, waitEachFrame);
      }
      if (engine.wallMs == 0 || sdl.wallMs == 0) {
        std::fprintf(stderr, "a renderer could not open a display\n");
        return 1;
      }
      std::printf("round %d %-16s engine %6.1f ms (processor %6.1f)  SDL2 %6.1f ms (%6.1f)\n",
                  round + 1, waitEachFrame ? "with readback" : "without readback",
                  engine.wallMs, engine.cpuMs, sdl.wallMs, sdl.cpuMs);
      std::fflush(stdout);
      WayFigures& f = ways[way];
      f.engineWall.Add(engine.wallMs);
      f.engineCpu.Add(engine.cpuMs);
      f.sdlWall.Add(sdl.wallMs);
      f.sdlCpu.Add(sdl.cpuMs);
      f.wallRatio.Add(engine.wallMs / sdl.wallMs);
      f.cpuRatio.Add(engine.cpuMs / sdl.cpuMs);
    }
  }
  PrintWay("with a readback every frame:", ways[0]);
  PrintWay("without a readback (a game loop; the last frame waits):", ways[1]);
  return 0;
}
