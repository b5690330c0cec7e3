// An engine opened headless (a real device on llvmpipe under SDL's offscreen driver) with the
// image and sprite modules wired, images made from pixels the test writes, and readers of what
// the window shows and of the back buffer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/services.h"
#include "engine/image/image_data.h"
#include "platform/gpu/testing.h"
#include "platform/win/win.h"
#include "tests/core/open_engine_test.h"
#include "vanta/vanta.h"

namespace vanta::test {

inline constexpr std::uint32_t Red = 0xFFFF0000u, Green = 0xFF00FF00u, Blue = 0xFF0000FFu,
                               White = 0xFFFFFFFFu, Black = 0xFF000000u, Navy = 0xFF000080u,
                               Yellow = 0xFFFFFF00u;

// A picture as 0xAARRGGBB words, row 0 at the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The smallest rectangle holding every pixel of `colour` (right and bottom included), and how
// many there are.
struct Coverage {
  int left = 0, top = 0, right = -1, bottom = -1, count = 0;
};
inline Coverage CoverageOf(const Picture& p, std::uint32_t colour) {
  Coverage c{p.width, p.height, -1, -1, 0};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if ((p.At(x, y) | 0xFF000000u) == colour) {
        c.left = std::min(c.left, x);
        c.top = std::min(c.top, y);
        c.right = std::max(c.right, x);
        c.bottom = std::max(c.bottom, y);
        ++c.count;
      }
  return c;
}

// Each channel within `tolerance` of the expected colour (alpha aside).
inline bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF),
              e = static_cast<int>((expected >> shift) & 0xFF);
    if (a - e > tolerance || e - a > tolerance) return false;
  }
  return true;
}

class EngineTest : public OpenEngineTest {
 protected:
  std::filesystem::path folder;

  void SetUp() override {
    OpenEngineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(display::GetDevice(), nullptr);
  }
  void TearDown() override {
    OpenEngineTest::TearDown();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // A scratch folder for files other programs write, made on first use.
  std::string Path(const std::string& name) {
    if (folder.empty()) {
      folder = std::filesystem::temp_directory_path() /
               ("vanta-image-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(folder);
    }
    return (folder / name).string();
  }
  // Runs a shell command (ImageMagick, the libjpeg tools) in the scratch folder.
  void Run(const std::string& command) {
    const std::string line = "cd '" + Path("") + "' && " + command;
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
  }

  // An image's picture as 0xAARRGGBB words, through the memory-block service.
  static Picture ImagePixels(int id) {
    Picture p;
    int depth = 0;
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    image::GetImageData(id, p.width, p.height, depth, buffer, size, 1);
    if (!buffer || depth != 32) return {};
    const auto* words = reinterpret_cast<const std::uint32_t*>(buffer);
    p.pixels.assign(words, words + size / 4);
    image::GetImageData(id, p.width, p.height, depth, buffer, size, 0);
    return p;
  }

  // An image made through the memory-block service from pixels computed per place.
  static void MakeImage(int id, int width, int height,
                        const std::function<std::uint32_t(int x, int y)>& pixel) {
    std::vector<std::uint32_t> words;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) words.push_back(pixel(x, y));
    image::SetImageData(id, width, height, 32, reinterpret_cast<const unsigned char*>(words.data()),
                        words.size() * 4);
  }
  static void MakeSolidImage(int id, int width, int height, std::uint32_t colour) {
    MakeImage(id, width, height, [colour](int, int) { return colour; });
  }

  // A frame made the way programs make them, and what the window then shows.
  static Picture Frame() {
    SyncFrame();
    return Shown();
  }
  static Picture Shown() {
    Picture p;
    p.pixels = gpu::ReadWindowPixelsForTesting(display::GetDevice(), p.width, p.height);
    return p;
  }
  // The back buffer as it stands (drawn but not yet presented).
  static Picture BackBuffer() {
    Picture p;
    auto* surface = static_cast<gpu::Surface*>(GetCoreData()->BackBufferSurface);
    const gpu::SurfaceDesc desc = surface->GetDesc();
    gpu::LockedRect locked;
    if (!gpu::Succeeded(surface->LockRect(locked, nullptr, gpu::lock::ReadOnly))) return p;
    p.width = static_cast<int>(desc.width);
    p.height = static_cast<int>(desc.height);
    for (int y = 0; y < p.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const unsigned char*>(locked.bits) + y * locked.pitch);
      p.pixels.insert(p.pixels.end(), row, row + p.width);
    }
    surface->UnlockRect();
    return p;
  }
};

}  // namespace vanta::test
