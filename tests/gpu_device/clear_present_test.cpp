// Clears, locks of the back buffer and Present, read back from real GL output.
#include "platform/gpu/testing.h"
#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {
namespace {

using gpu::Result;

bool Within(int value, int low, int high) { return value >= low && value < high; }

TEST_F(DeviceTest, ClearRectanglesExcludeRightAndBottomEdgesAndStayInTheViewport) {
  CreateDevice();
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlack, 1, 0), Result::Ok);
  const gpu::Rect rects[] = {{2, 3, 5, 4}, {60, 40, 70, 50}};  // the second runs off the target
  ASSERT_EQ(device->Clear(2, rects, gpu::clear::Target, kRed, 1, 0), Result::Ok);
  std::vector<std::uint32_t> pixels = Words(BackBuffer());
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) {
      const bool red = (Within(x, 2, 5) && y == 3) || (x >= 60 && y >= 40);
      ASSERT_EQ(pixels[y * kWindowWidth + x], red ? kRed : kBlack) << x << "," << y;
    }

  ASSERT_EQ(device->SetViewport({10, 5, 20, 10, 0, 1}), Result::Ok);
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlue, 1, 0), Result::Ok);
  const gpu::Rect straddling{0, 0, 12, 7};
  ASSERT_EQ(device->Clear(1, &straddling, gpu::clear::Target, kGreen, 1, 0), Result::Ok);
  pixels = Words(BackBuffer());
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) {
      std::uint32_t expected = (Within(x, 2, 5) && y == 3) || (x >= 60 && y >= 40) ? kRed : kBlack;
      if (Within(x, 10, 30) && Within(y, 5, 15)) expected = kBlue;
      if (Within(x, 10, 12) && Within(y, 5, 7)) expected = kGreen;
      ASSERT_EQ(pixels[y * kWindowWidth + x], expected) << x << "," << y;
    }
}

TEST_F(DeviceTest, ClearWithoutDepthBufferClearsColourOnly) {
  parameters.enableAutoDepthStencil = false;
  CreateDevice();
  EXPECT_EQ(
      device->Clear(0, nullptr, gpu::clear::Target | gpu::clear::ZBuffer | gpu::clear::Stencil,
                    kGreen, 1, 0),
      Result::Ok);
  EXPECT_EQ(Words(BackBuffer())[0], kGreen);
  EXPECT_EQ(device->Clear(1, nullptr, gpu::clear::Target, kGreen, 1, 0), Result::InvalidCall);
}

TEST_F(DeviceTest, LockReadsWhatGlDrewInMemoryOrder) {
  CreateDevice();
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kRed, 1, 0), Result::Ok);
  gpu::LockedRect locked;
  ASSERT_EQ(BackBuffer()->LockRect(locked, nullptr, gpu::lock::ReadOnly), Result::Ok);
  EXPECT_EQ(locked.pitch, kWindowWidth * 4);
  const auto* bytes = static_cast<const std::uint8_t*>(locked.bits);
  EXPECT_EQ(bytes[0], 0x00);  // B, G, R, X
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(BackBuffer()->LockRect(locked, nullptr, 0), Result::InvalidCall);  // already locked
  EXPECT_EQ(BackBuffer()->UnlockRect(), Result::Ok);
  EXPECT_EQ(BackBuffer()->UnlockRect(), Result::InvalidCall);
}

TEST_F(DeviceTest, UnlockSendsTheWrittenRowsToGl) {
  CreateDevice();
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlack, 1, 0), Result::Ok);
  Write(BackBuffer(), {1, 1, 3, 2}, [](int, int) { return kGreen; });
  // GL draws next to the written pixels; reading back after it must still show them.
  const gpu::Rect right{32, 0, 64, 48};
  ASSERT_EQ(device->Clear(1, &right, gpu::clear::Target, kBlue, 1, 0), Result::Ok);
  gpu::Surface* copy = RenderTarget(kWindowWidth, kWindowHeight);
  ASSERT_EQ(device->StretchRect(BackBuffer(), nullptr, copy, nullptr, gpu::TextureFilter::None),
            Result::Ok);
  const std::vector<std::uint32_t> pixels = Words(copy);
  EXPECT_EQ(pixels[1 * kWindowWidth + 1], kGreen);
  EXPECT_EQ(pixels[1 * kWindowWidth + 2], kGreen);
  EXPECT_EQ(pixels[1 * kWindowWidth + 3], kBlack);
  EXPECT_EQ(pixels[2 * kWindowWidth + 1], kBlack);
  EXPECT_EQ(pixels[40], kBlue);
  EXPECT_EQ(Words(BackBuffer())[1 * kWindowWidth + 1], kGreen);
}

// Locks read back only the rows they need; rows written under two locks far apart are sent to
// GL as one range, which must not carry the old pixels of the rows between them back into GL.
TEST_F(DeviceTest, PartialLocksNeverSendStaleRowsBackToGl) {
  CreateDevice();
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kRed, 1, 0), Result::Ok);
  EXPECT_EQ(Words(BackBuffer())[20 * kWindowWidth], kRed);  // the CPU copy holds red everywhere
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlack, 1, 0), Result::Ok);
  for (int y : {45, 2}) {  // read rows near each end: the middle rows stay old in memory
    gpu::LockedRect locked;
    const gpu::Rect row{5, y, 6, y + 1};
    ASSERT_EQ(BackBuffer()->LockRect(locked, &row, gpu::lock::ReadOnly), Result::Ok);
    EXPECT_EQ(*static_cast<const std::uint32_t*>(locked.bits), kBlack);
    ASSERT_EQ(BackBuffer()->UnlockRect(), Result::Ok);
  }
  Write(BackBuffer(), {0, 0, 64, 2}, [](int, int) { return kGreen; });
  Write(BackBuffer(), {0, 46, 64, 48}, [](int, int) { return kBlue; });
  gpu::Surface* copy = RenderTarget(kWindowWidth, kWindowHeight);
  ASSERT_EQ(device->StretchRect(BackBuffer(), nullptr, copy, nullptr, gpu::TextureFilter::None),
            Result::Ok);
  const std::vector<std::uint32_t> pixels = Words(copy);
  for (int y = 0; y < kWindowHeight; ++y) {
    SCOPED_TRACE(y);
    const std::uint32_t expected = y < 2 ? kGreen : y >= 46 ? kBlue : kBlack;
    EXPECT_EQ(pixels[static_cast<std::size_t>(y * kWindowWidth + 7)], expected);
  }
}

TEST_F(DeviceTest, SettingARenderTargetCoversItWithTheViewport) {
  CreateDevice();
  gpu::Surface* target = RenderTarget(16, 8);
  ASSERT_EQ(device->SetViewport({1, 1, 2, 2, 0, 1}), Result::Ok);
  ASSERT_EQ(device->SetRenderTarget(0, target), Result::Ok);
  gpu::Viewport viewport;
  device->GetViewport(viewport);
  EXPECT_EQ(viewport.x, 0u);
  EXPECT_EQ(viewport.width, 16u);
  EXPECT_EQ(viewport.height, 8u);
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlue, 1, 0), Result::Ok);
  for (std::uint32_t pixel : Words(target)) ASSERT_EQ(pixel, kBlue);
  EXPECT_EQ(device->SetViewport({8, 0, 16, 8, 0, 1}), Result::InvalidCall);  // off the target
  EXPECT_EQ(device->SetRenderTarget(0, nullptr), Result::InvalidCall);
}

// The back buffer is 32 x 24 with a red top half, a blue bottom half and a green left quarter;
// the window is 64 x 48. SDL's offscreen driver keeps the window surface's pixels across the
// swap, so the window's framebuffer read after Present is exactly what was shown.
class PresentTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    parameters.backBufferWidth = 32;
    parameters.backBufferHeight = 24;
    CreateDevice();
    const gpu::Rect top{0, 0, 32, 12}, bottom{0, 12, 32, 24}, left{0, 0, 8, 24};
    device->Clear(1, &top, gpu::clear::Target, kRed, 1, 0);
    device->Clear(1, &bottom, gpu::clear::Target, kBlue, 1, 0);
    device->Clear(1, &left, gpu::clear::Target, kGreen, 1, 0);
  }

  std::vector<std::uint32_t> Window() {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = gpu::ReadWindowPixelsForTesting(device, width, height);
    EXPECT_EQ(width, kWindowWidth);
    EXPECT_EQ(height, kWindowHeight);
    return pixels;
  }
};

TEST_F(PresentTest, ShowsTheBackBufferUprightScaledToTheClientArea) {
  ASSERT_EQ(device->Present(nullptr, nullptr), Result::Ok);
  const std::vector<std::uint32_t> shown = Window();
  // Away from the edges between regions (linear scaling blends across them).
  EXPECT_EQ(shown[2 * kWindowWidth + 40], kRed);
  EXPECT_EQ(shown[20 * kWindowWidth + 60], kRed);
  EXPECT_EQ(shown[28 * kWindowWidth + 40], kBlue);
  EXPECT_EQ(shown[46 * kWindowWidth + 63], kBlue);
  EXPECT_EQ(shown[2 * kWindowWidth + 4], kGreen);
  EXPECT_EQ(shown[45 * kWindowWidth + 12], kGreen);
  EXPECT_EQ(shown[2 * kWindowWidth + 20], kRed);
}

TEST_F(PresentTest, CopiesRectanglesAndLeavesTheRestBlack) {
  const gpu::Rect source{16, 0, 32, 12}, destination{0, 24, 32, 48};  // top right to bottom left
  ASSERT_EQ(device->Present(&source, &destination), Result::Ok);
  const std::vector<std::uint32_t> shown = Window();
  EXPECT_EQ(shown[30 * kWindowWidth + 2], kRed);
  EXPECT_EQ(shown[44 * kWindowWidth + 30], kRed);  // linear scaling blends at the last row
  EXPECT_EQ(shown[10 * kWindowWidth + 10], kBlack);
  EXPECT_EQ(shown[30 * kWindowWidth + 40], kBlack);
}

TEST_F(PresentTest, BackBufferKeepsItsContentsAcrossPresent) {
  ASSERT_EQ(device->Present(nullptr, nullptr), Result::Ok);
  ASSERT_EQ(device->Present(nullptr, nullptr), Result::Ok);
  const std::vector<std::uint32_t> back = Words(BackBuffer());
  EXPECT_EQ(back[0 * 32 + 20], kRed);
  EXPECT_EQ(back[20 * 32 + 20], kBlue);
  EXPECT_EQ(back[20 * 32 + 2], kGreen);
}

TEST_F(PresentTest, GammaRampAppliesToTheWindowOnly) {
  gpu::GammaRamp inverted;
  for (int i = 0; i < 256; ++i)
    inverted.red[i] = inverted.green[i] = inverted.blue[i] =
        static_cast<std::uint16_t>(65535 - i * 257);
  device->SetGammaRamp(inverted);
  gpu::GammaRamp read;
  device->GetGammaRamp(read);
  EXPECT_EQ(read.red[1], 65535 - 257);
  EXPECT_EQ(read.blue[255], 0);
  ASSERT_EQ(device->Present(nullptr, nullptr), Result::Ok);
  EXPECT_EQ(Window()[2 * kWindowWidth + 40], 0xFF00FFFFu);  // red inverted
  EXPECT_EQ(Words(BackBuffer())[20], kRed);
}

}  // namespace
}  // namespace vanta::test
