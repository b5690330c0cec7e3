// Draw submission: a frame of 10 000 coloured quads (pre-transformed, two triangles each) sent
// as 10 000 draws from memory, against the same vertices sent as one draw. Merging should make
// the two cost about the same. Each frame ends by reading a pixel back, which waits for GL.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gpu/gpu.h"
#include "platform/win/win.h"

namespace {

using namespace vanta;

constexpr int kQuads = 10000, kWidth = 400, kHeight = 400;

struct Vertex {
  float x, y, z, rhw;
  std::uint32_t diffuse;
};

// One device for every benchmark in the run.
struct Scene {
  win::Window window = nullptr;
  gpu::Object* object = nullptr;
  gpu::Device* device = nullptr;
  gpu::Surface* target = nullptr;
  std::vector<Vertex> vertices;  // 6 per quad

  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    win::Initialize();
    win::RegisterWindowClass("bench", win::DefWindowProc);
    window = win::CreateWindow("bench", "bench", win::WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight);
    object = gpu::CreateObject();
    gpu::PresentParameters parameters;
    parameters.deviceWindow = window;
    if (!object || object->CreateDevice(0, gpu::DeviceType::Hardware, window, 0, parameters,
                                        device) != gpu::Result::Ok) {
      return;
    }
    device->GetBackBuffer(target);
    device->SetFVF(gpu::fvf::XYZRHW | gpu::fvf::Diffuse);
    // 4 x 4 quads on a 100 x 100 grid.
    for (int i = 0; i < kQuads; ++i) {
      const float x = static_cast<float>(i % 100) * 4 - 0.5f, y = static_cast<float>(i / 100) * 4 - 0.5f;
      const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      const Vertex a{x, y, 0.5f, 1, colour}, b{x + 4, y, 0.5f, 1, colour},
                   c{x + 4, y + 4, 0.5f, 1, colour}, d{x, y + 4, 0.5f, 1, colour};
      vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
  }

  // Clears, sends the quads in `draws` draws, and waits for GL by reading one pixel.
  void Frame(int draws) {
    device->Clear(0, nullptr, gpu::clear::Target, 0xFF000000, 1.0f, 0);
    const int quadsPerDraw = kQuads / draws;
    for (int i = 0; i < draws; ++i) {
      device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList, 2 * quadsPerDraw,
                              &vertices[static_cast<std::size_t>(i) * quadsPerDraw * 6],
                              sizeof(Vertex));
    }
    const gpu::Rect pixel{0, 0, 1, 1};
    gpu::LockedRect locked;
    if (target->LockRect(locked, &pixel, gpu::lock::ReadOnly) == gpu::Result::Ok) {
      benchmark::DoNotOptimize(*static_cast<const std::uint32_t*>(locked.bits));
      target->UnlockRect();
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Run(benchmark::State& state, int draws) {
  Scene& scene = TheScene();
  if (!scene.device) {
    state.SkipWithError("no GL device");
    return;
  }
  for (auto _ : state) scene.Frame(draws);
  state.SetItemsProcessed(state.iterations() * kQuads);
}

void TenThousandQuadsAsSeparateDraws(benchmark::State& state) { Run(state, kQuads); }
void TenThousandQuadsAsOneDraw(benchmark::State& state) { Run(state, 1); }

BENCHMARK(TenThousandQuadsAsSeparateDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(TenThousandQuadsAsOneDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
