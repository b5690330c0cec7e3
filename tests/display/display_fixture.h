// An engine opened headless with the display module wired, on a real device (llvmpipe under
// SDL's offscreen driver), and small readers of what the display produced.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/main_window.h"
#include "engine/display/services.h"
#include "platform/win/win.h"
#include "vanta/vanta.h"

namespace vanta::test {

class DisplayTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;

  void SetUp() override {
    WireModules();
    SetErrorSlot(&slot);
  }
  void TearDown() override { CloseEngine(); }

  void Open(int mode = 1, int width = 640, int height = 480) {
    ASSERT_EQ(OpenEngine(mode, width, height, 32, nullptr, ""), 0);
    ASSERT_NE(display::GetDevice(), nullptr);
  }

  static gpu::SurfaceDesc BackBufferDesc() {
    gpu::Surface* surface = nullptr;
    if (!gpu::Succeeded(display::GetDevice()->GetBackBuffer(surface))) return {};
    const gpu::SurfaceDesc desc = surface->GetDesc();
    surface->Release();
    return desc;
  }
  static win::Rect Client() { return win::GetClientRect(core::MainWindow()); }
  static const win::ShownMessage& Shown() { return win::LastMessage(); }
};

}  // namespace vanta::test
