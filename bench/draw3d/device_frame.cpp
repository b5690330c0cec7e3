// The scene through the engine's device, as a 3D module draws: buffers, texture, light and
// material set once; per mesh its world matrix and an indexed draw.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/draw3d/renderers.h"
#include "bench/draw3d/scene.h"
#include "platform/gpu/gpu.h"
#include "platform/win/win.h"

namespace vanta::bench {

namespace {

gpu::Matrix ToDevice(const Matrix& m) {
  gpu::Matrix out;
  std::memcpy(out.m, m.data(), sizeof out.m);
  return out;
}

template <typename Buffer>
bool Fill(Buffer* buffer, const void* data, std::size_t bytes) {
  void* locked = nullptr;
  if (!gpu::Succeeded(buffer->Lock(0, 0, locked, 0))) return false;
  std::memcpy(locked, data, bytes);
  return gpu::Succeeded(buffer->Unlock());
}

struct DeviceScene {
  gpu::Object* object = nullptr;
  gpu::Device* device = nullptr;
  gpu::VertexBuffer* vertices = nullptr;
  gpu::IndexBuffer* indices = nullptr;
  gpu::Texture* texture = nullptr;
  std::vector<Matrix> worlds;
  int frame = 0;

  bool Open() {
    if (!win::Initialize()) return false;
    win::RegisterWindowClass("draw3d", win::DefWindowProc);
    win::Window window =
        win::CreateWindow("draw3d", "draw3d", win::WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight);
    object = gpu::CreateObject();
    if (!window || !object) return false;
    gpu::PresentParameters parameters;
    parameters.backBufferWidth = kWidth;
    parameters.backBufferHeight = kHeight;
    parameters.backBufferFormat = gpu::format::X8R8G8B8;
    parameters.deviceWindow = window;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = gpu::format::D24S8;
    parameters.presentationInterval = 0x80000000u;  // immediate
    if (!gpu::Succeeded(object->CreateDevice(0, gpu::DeviceType::Hardware, window, 0, parameters,
                                             device)))
      return false;
    return MakeResources() && SetStates();
  }

  bool MakeResources() {
    const auto box = BoxVertices();
    const auto boxIndices = BoxIndices();
    const auto texels = CheckerTexels();
    const std::uint32_t fvf = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Tex(1);
    const auto vertexBytes = static_cast<std::uint32_t>(box.size() * sizeof(BoxVertex));
    const auto indexBytes = static_cast<std::uint32_t>(boxIndices.size() * 2);
    if (!gpu::Succeeded(device->CreateVertexBuffer(vertexBytes, gpu::usage::WriteOnly, fvf,
                                                   gpu::Pool::Default, vertices)) ||
        !gpu::Succeeded(device->CreateIndexBuffer(indexBytes, gpu::usage::WriteOnly,
                                                  gpu::format::INDEX16, gpu::Pool::Default,
                                                  indices)) ||
        !gpu::Succeeded(device->CreateTexture(kTextureSize, kTextureSize, 1, 0,
                                              gpu::format::A8R8G8B8, gpu::Pool::Managed, texture)))
      return false;
    gpu::LockedRect locked;
    if (!gpu::Succeeded(texture->LockRect(0, locked, nullptr, 0))) return false;
    for (int y = 0; y < kTextureSize; ++y)
      std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch,
                  texels.data() + y * kTextureSize, kTextureSize * 4);
    texture->UnlockRect(0);
    return Fill(vertices, box.data(), vertexBytes) && Fill(indices, boxIndices.data(), indexBytes) &&
           gpu::Succeeded(device->SetFVF(fvf)) &&
           gpu::Succeeded(device->SetStreamSource(0, vertices, 0, sizeof(BoxVertex))) &&
           gpu::Succeeded(device->SetIndices(indices)) &&
           gpu::Succeeded(device->SetTexture(0, texture));
  }

  bool SetStates() {
    gpu::Light light;
    light.type = gpu::LightType::Directional;
    light.diffuse = {kLightDiffuse[0], kLightDiffuse[1], kLightDiffuse[2], 1};
    light.direction = {kLightDirection[0], kLightDirection[1], kLightDirection[2]};
    gpu::Material material;
    material.diffuse = material.ambient = {1, 1, 1, 1};
    const auto byte = [](float f) { return static_cast<std::uint32_t>(f * 255.0f + 0.5f); };
    const std::uint32_t ambient =
        0xFF000000u | byte(kAmbient[0]) << 16 | byte(kAmbient[1]) << 8 | byte(kAmbient[2]);
    return gpu::Succeeded(device->SetLight(0, light)) &&
           gpu::Succeeded(device->LightEnable(0, true)) &&
           gpu::Succeeded(device->SetMaterial(material)) &&
           gpu::Succeeded(device->SetRenderState(gpu::rs::Lighting, 1)) &&
           gpu::Succeeded(device->SetRenderState(gpu::rs::Ambient, ambient)) &&
           gpu::Succeeded(device->SetRenderState(gpu::rs::ZEnable, 1)) &&
           gpu::Succeeded(device->SetRenderState(gpu::rs::CullMode, gpu::cull::None)) &&
           gpu::Succeeded(device->SetTransform(gpu::ts::View, ToDevice(ViewMatrix()))) &&
           gpu::Succeeded(device->SetTransform(gpu::ts::Projection, ToDevice(ProjectionMatrix())));
  }

  void DrawFrame() {
    WorldMatrices(frame++, worlds);
    device->Clear(0, nullptr, gpu::clear::Target | gpu::clear::ZBuffer, 0xFF102040u, 1.0f, 0);
    device->BeginScene();
    for (const Matrix& world : worlds) {
      device->SetTransform(gpu::ts::World(0), ToDevice(world));
      device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleList, 0, 0, 24, 0, 12);
    }
    device->EndScene();
    device->Present(nullptr, nullptr);
    WaitForGl();
  }

  void WaitForGl() {
    gpu::Surface* back = nullptr;
    if (!gpu::Succeeded(device->GetBackBuffer(back))) return;
    const gpu::Rect pixel{0, 0, 1, 1};
    gpu::LockedRect locked;
    if (gpu::Succeeded(back->LockRect(locked, &pixel, gpu::lock::ReadOnly))) back->UnlockRect();
    back->Release();
  }
};

}  // namespace

std::function<void()> OpenDeviceRenderer() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto scene = std::make_shared<DeviceScene>();
  if (!scene->Open()) return {};
  return [scene] { scene->DrawFrame(); };
}

}  // namespace vanta::bench
