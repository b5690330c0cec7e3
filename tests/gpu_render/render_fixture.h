// A device on a 64 x 48 window drawing into a lockable A8R8G8B8 render target of the same size
// (with the automatic D24S8 depth-stencil), and helpers to draw pre-transformed quads, make
// textures and read pixels back through real locks. Colours are 0xAARRGGBB words.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"
#include "platform/win/win.h"

namespace vanta::test {

// XYZRHW | DIFFUSE | TEX1.
struct ColourVertex {
  float x, y, z, rhw;
  std::uint32_t diffuse;
  float u, v;
};
inline constexpr std::uint32_t kColourVertexFvf = gpu::fvf::XYZRHW | gpu::fvf::Diffuse | gpu::fvf::Tex(1);

inline std::uint8_t Channel(std::uint32_t colour, int shift) {
  return static_cast<std::uint8_t>((colour >> shift) & 0xFF);
}
inline std::uint32_t Argb(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// Each channel within `tolerance` of the expected one.
inline ::testing::AssertionResult ColourNear(std::uint32_t actual, std::uint32_t expected,
                                             int tolerance = 1) {
  for (int shift : {0, 8, 16, 24}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x"
                                           << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 64, kHeight = 48;

 protected:
  void SetUp() override {
    ASSERT_TRUE(win::Initialize());
    win::RegisterWindowClass("render", win::DefWindowProc);
    window = win::CreateWindow("render", "render", win::WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight);
    ASSERT_NE(window, nullptr);
    object = gpu::CreateObject();
    ASSERT_NE(object, nullptr);
    gpu::PresentParameters parameters;
    parameters.deviceWindow = window;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = gpu::format::D24S8;
    ASSERT_EQ(object->CreateDevice(0, gpu::DeviceType::Hardware, window, 0, parameters, device),
              gpu::Result::Ok);
    ASSERT_EQ(device->CreateRenderTarget(kWidth, kHeight, gpu::format::A8R8G8B8, true, target),
              gpu::Result::Ok);
    ASSERT_EQ(device->SetRenderTarget(0, target), gpu::Result::Ok);
    device->SetFVF(kColourVertexFvf);
    Clear(0);
  }

  void TearDown() override {
    for (gpu::Resource* resource : owned) resource->Release();
    if (target) target->Release();
    delete device;
    gpu::DestroyObject(object);
    win::DestroyWindow(window);
  }

  void Clear(std::uint32_t colour, float z = 1.0f, std::uint32_t stencil = 0) {
    ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target | gpu::clear::ZBuffer | gpu::clear::Stencil,
                            colour, z, stencil),
              gpu::Result::Ok);
  }

  void Set(gpu::RenderStateType state, std::uint32_t value) {
    ASSERT_EQ(device->SetRenderState(state, value), gpu::Result::Ok);
  }
  void SetStage(std::uint32_t stage, gpu::TextureStageStateType type, std::uint32_t value) {
    ASSERT_EQ(device->SetTextureStageState(stage, type, value), gpu::Result::Ok);
  }

  // Pixels (left, top) .. (right, bottom) exclusive, as D3D pixel-centre coordinates put them:
  // the corners sit half a pixel outside the centres.
  static std::vector<ColourVertex> Quad(float left, float top, float right, float bottom,
                                        std::uint32_t colour, float z = 0.5f) {
    const float l = left - 0.5f, t = top - 0.5f, r = right - 0.5f, b = bottom - 0.5f;
    return {{l, t, z, 1, colour, 0, 0}, {r, t, z, 1, colour, 1, 0}, {l, b, z, 1, colour, 0, 1},
            {r, t, z, 1, colour, 1, 0}, {r, b, z, 1, colour, 1, 1}, {l, b, z, 1, colour, 0, 1}};
  }

  void Draw(const std::vector<ColourVertex>& vertices,
            gpu::PrimitiveType type = gpu::PrimitiveType::TriangleList) {
    std::uint32_t primitives = static_cast<std::uint32_t>(vertices.size());
    switch (type) {
      case gpu::PrimitiveType::TriangleList: primitives /= 3; break;
      case gpu::PrimitiveType::TriangleStrip: case gpu::PrimitiveType::TriangleFan: primitives -= 2; break;
      case gpu::PrimitiveType::LineList: primitives /= 2; break;
      case gpu::PrimitiveType::LineStrip: primitives -= 1; break;
      default: break;
    }
    ASSERT_EQ(device->DrawPrimitiveUP(type, primitives, vertices.data(), sizeof(ColourVertex)),
              gpu::Result::Ok);
  }

  void FillScreen(std::uint32_t colour, float z = 0.5f) { Draw(Quad(0, 0, kWidth, kHeight, colour, z)); }

  // A managed texture of `words` (0xAARRGGBB, row by row) in A8R8G8B8, or of `bytes` rows in
  // another format.
  gpu::Texture* MakeTexture(std::uint32_t width, std::uint32_t height,
                            const std::vector<std::uint32_t>& words) {
    std::vector<std::uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return MakeTexture(width, height, gpu::format::A8R8G8B8, bytes);
  }
  gpu::Texture* MakeTexture(std::uint32_t width, std::uint32_t height, gpu::Format format,
                            const std::vector<std::uint8_t>& bytes) {
    gpu::Texture* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, format, gpu::Pool::Managed, texture),
              gpu::Result::Ok);
    if (!texture) return nullptr;
    owned.push_back(texture);
    gpu::LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, 0), gpu::Result::Ok);
    const std::size_t rowBytes = bytes.size() / height;
    for (std::uint32_t y = 0; y < height; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch, &bytes[y * rowBytes],
                  rowBytes);
    }
    EXPECT_EQ(texture->UnlockRect(0), gpu::Result::Ok);
    return texture;
  }

  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> words(kWidth * kHeight);
    gpu::LockedRect locked;
    EXPECT_EQ(target->LockRect(locked, nullptr, gpu::lock::ReadOnly), gpu::Result::Ok);
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(&words[y * kWidth], static_cast<const std::uint8_t*>(locked.bits) + y * locked.pitch,
                  kWidth * 4);
    }
    EXPECT_EQ(target->UnlockRect(), gpu::Result::Ok);
    return words;
  }
  std::uint32_t Pixel(int x, int y) { return Pixels()[y * kWidth + x]; }

  // The pixels whose colour is not `background`, as a picture of '#' and '.' rows.
  std::string Coverage(std::uint32_t background = 0) {
    const std::vector<std::uint32_t> pixels = Pixels();
    std::string picture;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) picture += pixels[y * kWidth + x] != background ? '#' : '.';
      picture += '\n';
    }
    return picture;
  }

  win::Window window = nullptr;
  gpu::Object* object = nullptr;
  gpu::Device* device = nullptr;
  gpu::Surface* target = nullptr;
  std::vector<gpu::Resource*> owned;
};

}  // namespace vanta::test
