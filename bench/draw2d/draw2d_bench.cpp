// Frames per second of the engine's 2D drawing against SDL2's own renderer (accelerated, the
// OpenGL driver, its draw batching on) on the same machine in one run, each renderer in a
// process of its own. A frame clears, draws 20 000 lines of varied colours (the same lines for
// both), presents, and waits for the GPU by reading one pixel back. The engine also runs frames
// with 1 000 circles of radius 50 added.
//
// Runs headless on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise. Usage:
//   vanta_bench_draw2d [seconds per measurement, default 3]
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "bench/frame_child.h"
#include "vanta/vanta.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kLines = 20000, kCircles = 1000, kRadius = 50;

struct Line {
  int x1, y1, x2, y2;
  std::uint8_t r, g, b;
};
struct Centre {
  int x, y;
};

std::vector<Line> MakeLines() {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), c(0, 255);
  std::vector<Line> lines(kLines);
  for (Line& l : lines)
    l = {x(random), y(random), x(random), y(random), static_cast<std::uint8_t>(c(random)),
         static_cast<std::uint8_t>(c(random)), static_cast<std::uint8_t>(c(random))};
  return lines;
}

std::vector<Centre> MakeCentres() {
  std::mt19937 random(54321);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
  std::vector<Centre> centres(kCircles);
  for (Centre& c : centres) c = {x(random), y(random)};
  return centres;
}

// Frames per second of the frames a child process draws (bench/frame_child.h: each renderer
// starts as a fresh program), run for about `seconds` after two warm-up frames; 0 when the
// renderer does not open.
double FramesPerSecond(double seconds, const std::function<std::function<void()>()>& open) {
  vanta::bench::FrameChild child(open);
  if (!child.Ready() || !child.DrawFrame() || !child.DrawFrame()) return 0.0;
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  double elapsed = 0.0;
  do {
    if (!child.DrawFrame()) return 0.0;
    ++frames;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < seconds);
  return frames / elapsed;
}

std::function<void()> OpenSdlLines(const std::vector<Line>& lines) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
  SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return {};
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  std::printf("SDL renderer: %s\n", info.name);
  std::fflush(stdout);
  return [renderer, &lines] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Line& l : lines) {
      SDL_SetRenderDrawColor(renderer, l.r, l.g, l.b, 255);
      SDL_RenderDrawLine(renderer, l.x1, l.y1, l.x2, l.y2);
    }
    SDL_RenderPresent(renderer);
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  };
}

// The engine's frame: the lines and, when `centres` is given, the circles.
std::function<void()> OpenEngineFrames(const std::vector<Line>& lines,
                                       const std::vector<Centre>* centres) {
  vanta::WireModules();
  if (vanta::OpenEngine(1, kWidth, kHeight, 32, nullptr, "draw2d bench") != 0) return {};
  vanta::SetSyncRate(0);
  return [&lines, centres] {
    vanta::ClearScreen(0xFF000000u);
    for (const Line& l : lines) {
      vanta::SetInk(vanta::MakeRgb(l.r, l.g, l.b), 0);
      vanta::DrawLine(l.x1, l.y1, l.x2, l.y2);
    }
    if (centres) {
      vanta::SetInk(0xFFFFFFFFu, 0);
      for (const Centre& c : *centres) vanta::DrawCircle(c.x, c.y, kRadius);
    }
    vanta::SyncFrame();
    vanta::ReadPoint(0, 0);
  };
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("VANTA_MESSAGES", "stderr", 0);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const std::vector<Line> lines = MakeLines();
  const std::vector<Centre> centres = MakeCentres();

  const double sdl = FramesPerSecond(seconds, [&] { return OpenSdlLines(lines); });
  const double engineLines =
      FramesPerSecond(seconds, [&] { return OpenEngineFrames(lines, nullptr); });
  const double engineAll =
      FramesPerSecond(seconds, [&] { return OpenEngineFrames(lines, &centres); });
  if (sdl == 0.0 || engineLines == 0.0 || engineAll == 0.0) {
    std::fprintf(stderr, "a renderer could not open a display\n");
    return 1;
  }

  std::printf("%d lines per frame, SDL2 renderer:   %8.1f frames per second\n", kLines, sdl);
  std::printf("%d lines per frame, engine DrawLine: %8.1f frames per second\n", kLines, engineLines);
  std::printf("%d lines + %d circles (radius %d), engine: %8.1f frames per second\n", kLines,
              kCircles, kRadius, engineAll);
  return 0;
}
