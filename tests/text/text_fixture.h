// An engine opened headless with the display and text modules, and readers of the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/display/services.h"
#include "tests/core/open_engine_test.h"
#include "vanta/vanta.h"

namespace vanta::test {

// The back buffer as 0x00RRGGBB words, row 0 at the top.
struct Screen {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
};

// The smallest rectangle (right and bottom exclusive) holding every pixel that is not `ground`.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

inline Box InkBox(const Screen& s, std::uint32_t ground) {
  Box box{s.width, s.height, 0, 0};
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      if (s.at(x, y) == ground) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  return box;
}

inline int CountPixels(const Screen& s, std::uint32_t colour) {
  int count = 0;
  for (std::uint32_t p : s.pixels) count += (p & 0xFFFFFFu) == colour;
  return count;
}

class TextTest : public OpenEngineTest {
 protected:
  void SetUp() override {
    OpenEngineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(display::GetDevice(), nullptr);
  }

  static Screen ReadScreen() {
    Screen screen;
    auto* surface = static_cast<gpu::Surface*>(GetCoreData()->CurrentSurface);
    if (!surface) return screen;
    const gpu::SurfaceDesc desc = surface->GetDesc();
    gpu::LockedRect locked;
    if (!gpu::Succeeded(surface->LockRect(locked, nullptr, gpu::lock::ReadOnly))) return screen;
    screen.width = static_cast<int>(desc.width);
    screen.height = static_cast<int>(desc.height);
    screen.pixels.resize(static_cast<std::size_t>(screen.width) * screen.height);
    for (int y = 0; y < screen.height; ++y)
      std::memcpy(&screen.pixels[static_cast<std::size_t>(y) * screen.width],
                  static_cast<const std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch,
                  static_cast<std::size_t>(screen.width) * 4);
    surface->UnlockRect();
    return screen;
  }

  // Clears to black, sets white ink on black paper and a known face.
  static void Blank(const char* face = "Liberation Sans", unsigned size = 20) {
    ClearDisplay(0, 0, 0);
    GetCoreData()->InkColour = 0xFFFFFFFFu;
    GetCoreData()->PaperColour = 0xFF000000u;
    SetTextFont(face);
    SetTextSize(size);
  }
};

}  // namespace vanta::test
