// Copies between surfaces: StretchRect (scaling, mip levels, cube faces, within one surface),
// UpdateSurface, GetRenderTargetData and ColorFill.
#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {
namespace {

using gpu::Result;
namespace format = gpu::format;

// Every copy test starts with a device already created. SystemSurface adds to the fixture's owned
// list in the same way RenderTarget does, so TearDown releases these surfaces before it deletes
// the device.
class CopyTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CreateDevice();
  }

  // Makes an A8R8G8B8 surface in the SystemMem pool. UpdateSurface needs one as its source, and
  // GetRenderTargetData needs one as its destination.
  gpu::Surface* SystemSurface(std::uint32_t width, std::uint32_t height) {
    gpu::Surface* surface = nullptr;
    EXPECT_EQ(device->CreateOffscreenPlainSurface(width, height, format::A8R8G8B8,
                                                  gpu::Pool::SystemMem, surface),
              Result::Ok);
    owned.push_back(surface);
    return surface;
  }
};

// Each of the two source pixels covers two target pixels: red lands on x 1 and 2, blue on x 3 and
// 4. Column 0, column 5 and the whole second row keep the black from ColorFill.
TEST_F(CopyTest, StretchRectScalesWithPointFilteringAndLeavesTheRest) {
  gpu::Surface* source = RenderTarget(2, 1);
  Write(source, {0, 0, 2, 1}, [](int x, int) { return x == 0 ? kRed : kBlue; });
  gpu::Surface* target = RenderTarget(6, 2);
  ASSERT_EQ(device->ColorFill(target, nullptr, kBlack), Result::Ok);
  const gpu::Rect into{1, 0, 5, 1};
  ASSERT_EQ(device->StretchRect(source, nullptr, target, &into, gpu::TextureFilter::Point),
            Result::Ok);
  const std::vector<std::uint32_t> pixels = Words(target);
  const std::vector<std::uint32_t> expected = {kBlack, kRed,   kRed,   kBlue,  kBlue,  kBlack,
                                               kBlack, kBlack, kBlack, kBlack, kBlack, kBlack};
  EXPECT_EQ(pixels, expected);
  // A right edge of 7 lies past the 6-pixel target width, so the call is refused instead of
  // clipped.
  const gpu::Rect outside{0, 0, 7, 1};
  EXPECT_EQ(device->StretchRect(source, nullptr, target, &outside, gpu::TextureFilter::Point),
            Result::InvalidCall);
}

TEST_F(CopyTest, StretchRectWithinOneSurface) {
  gpu::Surface* surface = RenderTarget(4, 1);
  Write(surface, {0, 0, 4, 1}, [](int x, int) { return x < 2 ? kRed : kBlue; });
  // Source pixels 0 and 1 (both red) are written to pixels 1 and 2, while pixel 3 stays blue, so
  // the result is red, red, red, blue.
  const gpu::Rect left{0, 0, 2, 1}, overlapping{1, 0, 3, 1};
  ASSERT_EQ(device->StretchRect(surface, &left, surface, &overlapping, gpu::TextureFilter::None),
            Result::Ok);
  EXPECT_EQ(Words(surface), (std::vector<std::uint32_t>{kRed, kRed, kRed, kBlue}));
}

TEST_F(CopyTest, StretchRectReadsMipLevelsAndCubeFaces) {
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, format::A8R8G8B8, gpu::Pool::Managed, texture),
            Result::Ok);
  gpu::Surface* level = nullptr;
  // Level 2 of an 8 x 8 texture with a full chain (8, 4, 2) is 2 x 2, which matches the 2 x 2
  // target.
  ASSERT_EQ(texture->GetSurfaceLevel(2, level), Result::Ok);
  Write(level, {0, 0, 2, 2}, [](int x, int y) { return x == y ? kGreen : kRed; });
  gpu::Surface* target = RenderTarget(2, 2);
  ASSERT_EQ(device->StretchRect(level, nullptr, target, nullptr, gpu::TextureFilter::None),
            Result::Ok);
  EXPECT_EQ(Words(target), (std::vector<std::uint32_t>{kGreen, kRed, kRed, kGreen}));
  // The level surface is released before its texture. Each Get added a reference that has to be
  // dropped.
  level->Release();
  texture->Release();

  gpu::CubeTexture* cube = nullptr;
  ASSERT_EQ(device->CreateCubeTexture(2, 1, 0, format::A8R8G8B8, gpu::Pool::Managed, cube),
            Result::Ok);
  gpu::Surface* face = nullptr;
  ASSERT_EQ(cube->GetCubeMapSurface(gpu::CubeFace::NegativeY, 0, face), Result::Ok);
  // A 2 x 2 face, taken from a cube with edge 2 and one level, with a blue top row and a green
  // bottom row.
  Write(face, {0, 0, 2, 2}, [](int x, int y) { return y == 0 ? kBlue : kGreen; });
  ASSERT_EQ(device->StretchRect(face, nullptr, target, nullptr, gpu::TextureFilter::None),
            Result::Ok);
  EXPECT_EQ(Words(target), (std::vector<std::uint32_t>{kBlue, kBlue, kGreen, kGreen}));
  face->Release();
  cube->Release();
}

TEST_F(CopyTest, UpdateSurfaceCopiesSystemMemoryIntoPlace) {
  gpu::Surface* source = SystemSurface(2, 2);
  Write(source, {0, 0, 2, 2}, [](int x, int y) { return x == 0 ? kRed : kGreen; });
  gpu::Surface* target = RenderTarget(4, 3);
  ASSERT_EQ(device->ColorFill(target, nullptr, kBlue), Result::Ok);  // drawn by GL
  // The destination point (2, 1) places the 2 x 2 source at columns 2 and 3, rows 1 and 2 of the 4
  // x 3 target. Row-major this gives blue x 6, red, green, blue, blue, red, green.
  const std::int32_t point[2] = {2, 1};
  ASSERT_EQ(device->UpdateSurface(source, nullptr, target, point), Result::Ok);
  // The result is read through a StretchRect copy, so it shows what the target holds on the device
  // side rather than a lock of the target itself.
  gpu::Surface* copy = RenderTarget(4, 3);
  ASSERT_EQ(device->StretchRect(target, nullptr, copy, nullptr, gpu::TextureFilter::None),
            Result::Ok);
  EXPECT_EQ(Words(copy), (std::vector<std::uint32_t>{kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kRed,
                                                     kGreen, kBlue, kBlue, kRed, kGreen}));
  // At x = 3 the 2-wide source would end at column 5, which is past the target's width of 4.
  const std::int32_t tooFar[2] = {3, 1};
  EXPECT_EQ(device->UpdateSurface(source, nullptr, target, tooFar), Result::InvalidCall);
  // The reverse direction, from a render target into a system-memory surface, is refused.
  EXPECT_EQ(device->UpdateSurface(target, nullptr, source, nullptr), Result::InvalidCall);
}

TEST_F(CopyTest, RenderTargetDataComesBackToSystemMemory) {
  gpu::Surface* target = RenderTarget(3, 2);
  ASSERT_EQ(device->ColorFill(target, nullptr, kRed), Result::Ok);
  // Rect {2, 1, 3, 2} is the single bottom-right pixel, so only the last row-major word turns
  // green.
  const gpu::Rect corner{2, 1, 3, 2};
  ASSERT_EQ(device->ColorFill(target, &corner, kGreen), Result::Ok);
  gpu::Surface* system = SystemSurface(3, 2);
  ASSERT_EQ(device->GetRenderTargetData(target, system), Result::Ok);
  EXPECT_EQ(Words(system), (std::vector<std::uint32_t>{kRed, kRed, kRed, kRed, kRed, kGreen}));
  // A 2 x 2 destination for a 3 x 2 target is refused, because the sizes must match.
  EXPECT_EQ(device->GetRenderTargetData(target, SystemSurface(2, 2)), Result::InvalidCall);
}

}  // namespace
}  // namespace vanta::test
