// Sprite throughput: every frame 10 000 sprites of a 32 x 32 soft-edged picture, each turned by
// its own angle and alpha-blended, at 640 x 480. The engine draws them as numbered sprites in
// its frame; SDL2's renderer (OpenGL driver) draws the same with SDL_RenderCopyEx. Both frames
// end by reading one pixel back, which waits for GL. Each renderer draws in a process of its own
// (bench/frame_child.h), as a fresh program and with the allocator pinned (see PinAllocator).
// Compare the "fps" counters.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Opens the engine with the sprites placed; the frame function turns them and draws a frame.
std::function<void()> OpenEngineSprites() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  vanta::WireModules();
  if (vanta::OpenEngine(1, kWidth, kHeight, 32, nullptr, "sprites") != 0) return {};
  const std::vector<std::uint32_t> disc = SoftDisc();
  vanta::image::SetImageData(1, kSize, kSize, 32,
                             reinterpret_cast<const unsigned char*>(disc.data()), disc.size() * 4);
  const std::vector<Placement> places = Placements();
  for (int i = 0; i < kSprites; ++i) {
    vanta::Sprite(i + 1, places[static_cast<std::size_t>(i)].x,
                  places[static_cast<std::size_t>(i)].y, 1);
    vanta::OffsetSprite(i + 1, kSize / 2, kSize / 2);
  }
  return [places, frame = 0]() mutable {
    for (int i = 0; i < kSprites; ++i)
      vanta::RotateSprite(
          i + 1, static_cast<float>((places[static_cast<std::size_t>(i)].angle + frame) % 360));
    vanta::SyncFrame();
    auto* back = static_cast<vanta::gpu::Surface*>(vanta::GetCoreData()->BackBufferSurface);
    const vanta::gpu::Rect pixel{0, 0, 1, 1};
    vanta::gpu::LockedRect locked;
    if (vanta::gpu::Succeeded(back->LockRect(locked, &pixel, vanta::gpu::lock::ReadOnly))) {
      benchmark::DoNotOptimize(*static_cast<const std::uint32_t*>(locked.bits));
      back->UnlockRect();
    }
    ++frame;
  };
}

// Opens SDL's renderer on its OpenGL driver with the picture as a blended texture.
std::function<void()> OpenSdlSprites() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Init(SDL_INIT_VIDEO);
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
  return [renderer, texture, places = Placements(), frame = 0]() mutable {
    SDL_SetRenderDrawColor(renderer, 0, 0, 128, 255);
    SDL_RenderClear(renderer);
    for (const Placement& p : places) {
      const SDL_Rect where{p.x - kSize / 2, p.y - kSize / 2, kSize, kSize};
      SDL_RenderCopyEx(renderer, texture, nullptr, &where, (p.angle + frame) % 360, nullptr,
                       SDL_FLIP_NONE);
    }
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
    SDL_RenderPresent(renderer);
    ++frame;
  };
}

void MeasureFrames(benchmark::State& state, std::function<void()> (*open)()) {
  const bool pinned = state.range(0) != 0;
  vanta::bench::FrameChild child([&] {
    if (pinned) vanta::bench::PinAllocator();
    return open();
  });
  if (!child.Ready()) {
    state.SkipWithError("the renderer did not open");
    return;
  }
  for (auto _ : state) {
    if (!child.DrawFrame()) {
      state.SkipWithError("the renderer stopped");
      return;
    }
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void EngineSprites(benchmark::State& state) { MeasureFrames(state, OpenEngineSprites); }
void SdlRendererSprites(benchmark::State& state) { MeasureFrames(state, OpenSdlSprites); }

void AsFreshAndPinned(benchmark::internal::Benchmark* b) {
  b->ArgName("pinned_allocator")->Arg(0)->Arg(1);
  b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}

BENCHMARK(EngineSprites)->Apply(AsFreshAndPinned);
BENCHMARK(SdlRendererSprites)->Apply(AsFreshAndPinned);

}  // namespace

BENCHMARK_MAIN();
