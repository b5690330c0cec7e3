// A device on a 64 x 48 window (SDL's offscreen driver, llvmpipe), with helpers that read and
// write 32-bit surfaces as 0xAARRGGBB words through real locks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/gpu/gpu.h"
#include "platform/win/win.h"

namespace vanta::test {

// Opaque colours as 0xAARRGGBB words, in the same layout that Words returns and Write takes.
inline constexpr std::uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u,
                               kBlue = 0xFF0000FFu;

// SetUp opens the window and the object and fills the default parameters. A test may then change
// parameters before it calls CreateDevice. TearDown undoes these steps in reverse: owned surfaces
// first, then the device, the object and finally the window.
class DeviceTest : public ::testing::Test {
 protected:
  // Tests expect a back buffer whose size was left unset to take these dimensions.
  static constexpr int kWindowWidth = 64, kWindowHeight = 48;

  void SetUp() override {
    ASSERT_TRUE(win::Initialize());
    win::RegisterWindowClass("gpu", win::DefWindowProc);
    window = win::CreateWindow("gpu", "gpu", win::WS_OVERLAPPEDWINDOW, 0, 0, kWindowWidth,
                               kWindowHeight);
    ASSERT_NE(window, nullptr);
    object = gpu::CreateObject();
    ASSERT_NE(object, nullptr);
    parameters.deviceWindow = window;
    // Every test gets a D24S8 auto depth buffer unless it clears this flag before CreateDevice.
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = gpu::format::D24S8;
  }

  void TearDown() override {
    for (gpu::Surface* surface : owned) surface->Release();
    delete device;
    gpu::DestroyObject(object);
    win::DestroyWindow(window);
  }

  void CreateDevice() {
    ASSERT_EQ(object->CreateDevice(0, gpu::DeviceType::Hardware, window, 0, parameters, device),
              gpu::Result::Ok);
  }

  // The pointer stays valid only as long as the device holds the back buffer, so callers must not
  // Release it.
  gpu::Surface* BackBuffer() {
    gpu::Surface* surface = nullptr;
    EXPECT_EQ(device->GetBackBuffer(surface), gpu::Result::Ok);
    surface->Release();  // the device keeps its own reference
    return surface;
  }

  gpu::Surface* RenderTarget(std::uint32_t width, std::uint32_t height,
                             gpu::Format format = gpu::format::A8R8G8B8) {
    gpu::Surface* surface = nullptr;
    EXPECT_EQ(device->CreateRenderTarget(width, height, format, true, surface), gpu::Result::Ok);
    // Kept in owned so TearDown releases it; tests never release these themselves.
    owned.push_back(surface);
    return surface;
  }

  // The pixels of a 32-bit surface, row by row.
  static std::vector<std::uint32_t> Words(gpu::Surface* surface) {
    // The whole surface is locked read-only. Each row is copied width * 4 bytes at a time,
    // stepping by pitch, because a row in the lock may be longer than its pixels. The lock test
    // sees a pitch of 256 bytes for the 64-wide back buffer.
    const gpu::SurfaceDesc desc = surface->GetDesc();
    std::vector<std::uint32_t> words(desc.width * desc.height);
    gpu::LockedRect locked;
    EXPECT_EQ(surface->LockRect(locked, nullptr, gpu::lock::ReadOnly), gpu::Result::Ok);
    for (std::uint32_t y = 0; y < desc.height; ++y)
      std::memcpy(&words[y * desc.width],
                  static_cast<const std::uint8_t*>(locked.bits) + y * locked.pitch, desc.width * 4);
    EXPECT_EQ(surface->UnlockRect(), gpu::Result::Ok);
    return words;
  }

  static void Write(gpu::Surface* surface, const gpu::Rect& rect,
                    const std::function<std::uint32_t(int x, int y)>& colour) {
    gpu::LockedRect locked;
    // Only rect is locked, so bits points at rect's top-left pixel. Offsets are taken relative to
    // rect.top and rect.left, while colour receives absolute coordinates.
    ASSERT_EQ(surface->LockRect(locked, &rect, 0), gpu::Result::Ok);
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const std::uint32_t word = colour(x, y);
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + (y - rect.top) * locked.pitch +
                        (x - rect.left) * 4,
                    &word, 4);
      }
    // The tests rely on this unlock to send the written rows to GL.
    ASSERT_EQ(surface->UnlockRect(), gpu::Result::Ok);
  }

  win::Window window = nullptr;
  gpu::Object* object = nullptr;
  gpu::Device* device = nullptr;
  gpu::PresentParameters parameters;
  // Surfaces that TearDown releases before the device is deleted.
  std::vector<gpu::Surface*> owned;
};

}  // namespace vanta::test
