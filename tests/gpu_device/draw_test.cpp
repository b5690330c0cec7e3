// Draws reach the render target they were made for, and surfaces stay coherent around merged
// draws: a texture changed between two mergeable draws, and a target changed between two.
#include <array>

#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {
namespace {

using gpu::Result;
namespace format = gpu::format;

struct TexturedVertex {
  float x, y, z, rhw, u, v;
};
constexpr std::uint32_t kTexturedFvf = gpu::fvf::XYZRHW | gpu::fvf::Tex(1);

// Two triangles covering pixels [left, right) x [top, bottom).
std::array<TexturedVertex, 6> Quad(float left, float top, float right, float bottom) {
  const float l = left - 0.5f, t = top - 0.5f, r = right - 0.5f, b = bottom - 0.5f;
  return {{{l, t, 0, 1, 0, 0},
           {r, t, 0, 1, 1, 0},
           {l, b, 0, 1, 0, 1},
           {r, t, 0, 1, 1, 0},
           {r, b, 0, 1, 1, 1},
           {l, b, 0, 1, 0, 1}}};
}

class DrawTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CreateDevice();
    device->SetFVF(kTexturedFvf);
    device->SetTextureStageState(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
    device->SetTextureStageState(0, gpu::tss::ColorArg1, gpu::ta::Texture);
    device->SetTextureStageState(0, gpu::tss::AlphaOp, gpu::top::SelectArg1);
    device->SetTextureStageState(0, gpu::tss::AlphaArg1, gpu::ta::Texture);
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, format::A8R8G8B8, gpu::Pool::Managed, texture),
              Result::Ok);
    device->SetTexture(0, texture);
  }
  void TearDown() override {
    device->SetTexture(0, nullptr);
    texture->Release();
    DeviceTest::TearDown();
  }

  void Paint(std::uint32_t colour) {
    gpu::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), Result::Ok);
    std::memcpy(locked.bits, &colour, 4);
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
  }

  void Draw(float left, float top, float right, float bottom) {
    const auto quad = Quad(left, top, right, bottom);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList, 2, quad.data(),
                                      sizeof(TexturedVertex)),
              Result::Ok);
  }

  gpu::Texture* texture = nullptr;
};

TEST_F(DrawTest, TextureChangedBetweenMergeableDrawsShowsInTheLaterOneOnly) {
  gpu::Surface* target = RenderTarget(4, 2);
  ASSERT_EQ(device->SetRenderTarget(0, target), Result::Ok);
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlack, 1, 0), Result::Ok);
  Paint(kRed);
  Draw(0, 0, 2, 2);
  Paint(kBlue);
  Draw(2, 0, 4, 2);
  EXPECT_EQ(Words(target),
            (std::vector<std::uint32_t>{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}));
}

TEST_F(DrawTest, DrawsFromMemoryLeaveNoBufferSourcesBehind) {
  const auto quad = Quad(0, 0, 2, 2);
  gpu::VertexBuffer* vertices = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(sizeof quad, 0, kTexturedFvf, gpu::Pool::Managed, vertices),
            Result::Ok);
  void* data = nullptr;
  ASSERT_EQ(vertices->Lock(0, 0, data, 0), Result::Ok);
  std::memcpy(data, quad.data(), sizeof quad);
  vertices->Unlock();
  device->SetStreamSource(0, vertices, 0, sizeof(TexturedVertex));
  EXPECT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 0, 2), Result::Ok);
  Draw(0, 0, 2, 2);
  // Stream 0 is empty now: drawing from it needs a buffer set again.
  EXPECT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 0, 2), Result::InvalidCall);
  vertices->Release();
}

TEST_F(DrawTest, DrawsStayInTheTargetTheyWereMadeFor) {
  gpu::Surface* first = RenderTarget(2, 2);
  gpu::Surface* second = RenderTarget(2, 2);
  ASSERT_EQ(device->ColorFill(first, nullptr, kBlack), Result::Ok);
  ASSERT_EQ(device->ColorFill(second, nullptr, kBlack), Result::Ok);
  Paint(kGreen);
  ASSERT_EQ(device->SetRenderTarget(0, first), Result::Ok);
  Draw(0, 0, 1, 2);
  ASSERT_EQ(device->SetRenderTarget(0, second), Result::Ok);
  Draw(1, 0, 2, 2);
  EXPECT_EQ(Words(first), (std::vector<std::uint32_t>{kGreen, kBlack, kGreen, kBlack}));
  EXPECT_EQ(Words(second), (std::vector<std::uint32_t>{kBlack, kGreen, kBlack, kGreen}));
  // The back buffer, drawn into after a lock wrote it, keeps the written pixels beside the draw.
  ASSERT_EQ(device->SetRenderTarget(0, BackBuffer()), Result::Ok);
  ASSERT_EQ(device->Clear(0, nullptr, gpu::clear::Target, kBlack, 1, 0), Result::Ok);
  Write(BackBuffer(), {5, 0, 6, 1}, [](int, int) { return kBlue; });
  Draw(0, 0, 2, 1);
  const std::vector<std::uint32_t> back = Words(BackBuffer());
  EXPECT_EQ(back[0], kGreen);
  EXPECT_EQ(back[5], kBlue);
  EXPECT_EQ(back[6], kBlack);
}

TEST_F(DrawTest, AutomaticMipsFollowTheTopLevel) {
  gpu::Texture* mipmapped = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 2, 0, gpu::usage::AutoGenMipMap, format::A8R8G8B8,
                                  gpu::Pool::Managed, mipmapped),
            Result::Ok);
  device->SetTexture(0, mipmapped);
  device->SetSamplerState(0, gpu::ss::MipFilter, gpu::tfilter::Point);
  gpu::Surface* target = RenderTarget(1, 1);
  ASSERT_EQ(device->SetRenderTarget(0, target), Result::Ok);
  gpu::Surface* top = nullptr;
  ASSERT_EQ(mipmapped->GetSurfaceLevel(0, top), Result::Ok);
  // A 2 x 2 texture drawn onto one pixel samples the 1 x 1 level: the average of the top level.
  Write(top, {0, 0, 2, 2}, [](int x, int y) { return x == y ? kRed : kBlue; });
  Draw(0, 0, 1, 1);
  const std::uint32_t average = Words(target)[0];
  EXPECT_NEAR(static_cast<int>((average >> 16) & 0xFF), 0x80, 1);
  EXPECT_NEAR(static_cast<int>(average & 0xFF), 0x80, 1);
  Write(top, {0, 0, 2, 2}, [](int, int) { return kGreen; });
  Draw(0, 0, 1, 1);
  EXPECT_EQ(Words(target)[0], kGreen);
  top->Release();
  device->SetTexture(0, texture);
  mipmapped->Release();
}

}  // namespace
}  // namespace vanta::test
