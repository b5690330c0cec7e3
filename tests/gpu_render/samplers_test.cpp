// Sampler states and texture coordinates: address modes, filters, mip selection, and texture
// transforms (including projection).
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kLeft = 0xFF102030, kRight = 0xFFA0B0C0, kBorder = 0xFF00FF00;

class SamplersTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    device->SetTexture(0, MakeTexture(2, 1, {kLeft, kRight}));
    SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
  }

  void Sampler(gpu::SamplerStateType type, std::uint32_t value) {
    ASSERT_EQ(device->SetSamplerState(0, type, value), gpu::Result::Ok);
  }

  // The screen filled with one texture coordinate.
  std::uint32_t SampleAt(float u, float v = 0.5f) {
    std::vector<ColourVertex> quad = Quad(0, 0, kWidth, kHeight, 0xFFFFFFFF);
    for (ColourVertex& vertex : quad) {
      vertex.u = u;
      vertex.v = v;
    }
    Clear(0);
    Draw(quad);
    return Pixel(kWidth / 2, kHeight / 2);
  }
};

TEST_F(SamplersTest, AddressModesPlaceCoordinatesOutsideTheTexture) {
  struct Case {
    std::uint32_t mode;
    float u;
    std::uint32_t expected;
  };
  Sampler(gpu::ss::BorderColor, kBorder);
  for (const Case& c : {Case{gpu::taddress::Wrap, 1.25f, kLeft}, Case{gpu::taddress::Wrap, 1.75f, kRight},
                        Case{gpu::taddress::Mirror, 1.25f, kRight}, Case{gpu::taddress::Mirror, 1.75f, kLeft},
                        Case{gpu::taddress::Clamp, 1.25f, kRight}, Case{gpu::taddress::Clamp, -0.5f, kLeft},
                        Case{gpu::taddress::Border, 1.25f, kBorder}, Case{gpu::taddress::Border, 0.25f, kLeft},
                        Case{gpu::taddress::MirrorOnce, -0.25f, kLeft},
                        Case{gpu::taddress::MirrorOnce, -0.75f, kRight},
                        Case{gpu::taddress::MirrorOnce, 1.5f, kRight}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " u " << c.u);
    Sampler(gpu::ss::AddressU, c.mode);
    EXPECT_EQ(SampleAt(c.u), c.expected);
  }
}

TEST_F(SamplersTest, LinearFilteringAveragesNeighboursAndPointDoesNot) {
  Sampler(gpu::ss::AddressU, gpu::taddress::Clamp);
  EXPECT_EQ(SampleAt(0.49f), kLeft);
  Sampler(gpu::ss::MagFilter, gpu::tfilter::Linear);
  Sampler(gpu::ss::MinFilter, gpu::tfilter::Linear);
  EXPECT_TRUE(ColourNear(SampleAt(0.5f), 0xFF586878));
  // Filter values past anisotropic filter linearly.
  Sampler(gpu::ss::MagFilter, gpu::tfilter::Anisotropic + 2);
  EXPECT_TRUE(ColourNear(SampleAt(0.5f), 0xFF586878));
}

TEST_F(SamplersTest, MipLevelFollowsMaxMipLevelAndLodBias) {
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 2, 2, 0, gpu::format::A8R8G8B8, gpu::Pool::Managed, texture),
            gpu::Result::Ok);
  owned.push_back(texture);
  for (std::uint32_t level = 0; level < 2; ++level) {
    gpu::LockedRect locked;
    ASSERT_EQ(texture->LockRect(level, locked, nullptr, 0), gpu::Result::Ok);
    const std::uint32_t colour = level == 0 ? 0xFFFF0000 : 0xFF0000FF;
    for (std::uint32_t y = 0; y < 2 - level; ++y)
      for (std::uint32_t x = 0; x < 2 - level; ++x)
        std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &colour, 4);
    ASSERT_EQ(texture->UnlockRect(level), gpu::Result::Ok);
  }
  device->SetTexture(0, texture);
  Sampler(gpu::ss::MipFilter, gpu::tfilter::Point);
  auto stretched = [&] {
    Clear(0);
    FillScreen(0xFFFFFFFF);  // 2 x 2 texels over 64 x 48 pixels: magnified
    return Pixel(kWidth / 2, kHeight / 2);
  };
  EXPECT_EQ(stretched(), 0xFFFF0000u);
  Sampler(gpu::ss::MaxMipLevel, 1);
  EXPECT_EQ(stretched(), 0xFF0000FFu);
  Sampler(gpu::ss::MaxMipLevel, 0);
  Sampler(gpu::ss::MipMapLodBias, FloatBits(10.0f));
  EXPECT_EQ(stretched(), 0xFF0000FFu);
}

TEST_F(SamplersTest, TextureTransformMovesTwoDimensionalCoordinatesByItsThirdRow) {
  gpu::Matrix shift;
  shift.m[2][0] = 0.5f;
  device->SetTransform(gpu::ts::Texture(0), shift);
  // Pre-transformed vertices do not go through the texture matrix.
  SetStage(0, gpu::tss::TextureTransformFlags, gpu::ttff::Count2);
  EXPECT_EQ(SampleAt(0.25f), kLeft);

  struct Vertex {
    float x, y, z;
    float u, v;
  };
  const Vertex strip[4] = {{-1, 1, 0.5f, 0.25f, 0.5f}, {1, 1, 0.5f, 0.25f, 0.5f},
                           {-1, -1, 0.5f, 0.25f, 0.5f}, {1, -1, 0.5f, 0.25f, 0.5f}};
  Set(gpu::rs::Lighting, 0);
  device->SetFVF(gpu::fvf::XYZ | gpu::fvf::Tex(1));
  Clear(0);
  ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)),
            gpu::Result::Ok);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kRight);
}

TEST_F(SamplersTest, ProjectedCoordinatesAreDividedByTheirLastComponent) {
  struct Vertex {
    float x, y, z, rhw;
    float u, v, q;
  };
  device->SetFVF(gpu::fvf::XYZRHW | gpu::fvf::Tex(1) | gpu::fvf::TexCoordSize(1, 0));
  Sampler(gpu::ss::AddressU, gpu::taddress::Clamp);
  auto sample = [&](float u, float q) {
    const Vertex strip[4] = {{-0.5f, -0.5f, 0.5f, 1, u, 0.5f, q}, {63.5f, -0.5f, 0.5f, 1, u, 0.5f, q},
                             {-0.5f, 47.5f, 0.5f, 1, u, 0.5f, q}, {63.5f, 47.5f, 0.5f, 1, u, 0.5f, q}};
    Clear(0);
    EXPECT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)),
              gpu::Result::Ok);
    return Pixel(10, 10);
  };
  EXPECT_EQ(sample(1.2f, 4), kRight);  // clamped
  SetStage(0, gpu::tss::TextureTransformFlags, gpu::ttff::Projected);
  EXPECT_EQ(sample(1.2f, 4), kLeft);  // 1.2 / 4 = 0.3
}

}  // namespace
}  // namespace vanta::test
