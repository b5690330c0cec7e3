// An engine opened headless with the display, 2D drawing and bitmap modules on a real device
// (llvmpipe under SDL's offscreen driver), and a reader of the current drawing surface's stored
// pixel values (0xAARRGGBB words, or 16-bit words at 2 bytes per pixel).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gpu/gpu.h"
#include "tests/core/open_engine_test.h"
#include "vanta/vanta.h"

namespace vanta::test {

// Stored values of a surface, row by row.
struct Pixels {
  int width = 0, height = 0, bytes = 0;
  gpu::Format format = gpu::format::Unknown;
  std::vector<std::uint32_t> values;
  std::uint32_t At(int x, int y) const {
    return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

inline Pixels ReadSurface(void* surfaceHandle) {
  Pixels p;
  auto* surface = static_cast<gpu::Surface*>(surfaceHandle);
  if (!surface) return p;
  const gpu::SurfaceDesc desc = surface->GetDesc();
  p.width = static_cast<int>(desc.width);
  p.height = static_cast<int>(desc.height);
  p.bytes = gpu::FormatBits(desc.format) / 8;
  p.format = desc.format;
  gpu::LockedRect locked;
  if (!gpu::Succeeded(surface->LockRect(locked, nullptr, gpu::lock::ReadOnly))) return Pixels{};
  for (int y = 0; y < p.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(locked.bits) +
                      static_cast<std::ptrdiff_t>(y) * locked.pitch;
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t v = 0;
      std::memcpy(&v, row + x * p.bytes, static_cast<std::size_t>(p.bytes));
      p.values.push_back(v);
    }
  }
  surface->UnlockRect();
  return p;
}

class EngineTest : public OpenEngineTest {
 protected:
  void SetUp() override {
    OpenEngineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetCoreData()->CurrentSurface, nullptr);
  }

  static Pixels Current() { return ReadSurface(GetCoreData()->CurrentSurface); }
  static int SurfaceLockable(void* surfaceHandle) {
    auto* surface = static_cast<gpu::Surface*>(surfaceHandle);
    gpu::LockedRect locked;
    if (!gpu::Succeeded(surface->LockRect(locked, nullptr, gpu::lock::ReadOnly))) return 0;
    surface->UnlockRect();
    return 1;
  }
};

}  // namespace vanta::test
