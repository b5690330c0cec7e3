// Volume textures as draws show them: slices chosen by the third texture coordinate, filtering
// between slices, ADDRESSW, partial locks, lower mip levels, and state blocks holding a volume.
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

// XYZRHW | TEX1 with three coordinates (u, v, w).
struct VolumeVertex {
  float x, y, z, rhw;
  float u, v, w;
};
constexpr std::uint32_t kVolumeVertexFvf =
    gpu::fvf::XYZRHW | gpu::fvf::Tex(1) | gpu::fvf::TexCoordSize(1, 0);

constexpr std::uint32_t kEdge = 4;  // the volumes are 4 x 4 x 4

// Texel (x, y) of slice z: red tells the slice, green and blue the column and row.
std::uint32_t TexelColour(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  return Argb(0xFF, static_cast<int>(0x10 + 0x40 * z), static_cast<int>(0x20 + 0x40 * x),
              static_cast<int>(0x30 + 0x40 * y));
}

// Each channel of a and b mixed with b's weight.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, float weight) {
  auto channel = [&](int shift) {
    return static_cast<int>(Channel(a, shift) * (1 - weight) + Channel(b, shift) * weight + 0.5f);
  };
  return Argb(channel(24), channel(16), channel(8), channel(0));
}

class VolumeTextureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    device->SetFVF(kVolumeVertexFvf);
    SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
  }

  gpu::VolumeTexture* MakeVolume(std::uint32_t levels) {
    gpu::VolumeTexture* volume = nullptr;
    EXPECT_EQ(device->CreateVolumeTexture(kEdge, kEdge, kEdge, levels, 0, gpu::format::A8R8G8B8,
                                          gpu::Pool::Managed, volume),
              gpu::Result::Ok);
    if (volume) owned.push_back(volume);
    return volume;
  }

  // Writes `colour` into every texel of `box` (null: the whole level) through one lock.
  static void Fill(gpu::VolumeTexture* volume, std::uint32_t level, const gpu::Box* box,
                   const std::function<std::uint32_t(std::uint32_t x, std::uint32_t y,
                                                     std::uint32_t z)>& colour) {
    const gpu::VolumeDesc desc = volume->GetLevelDesc(level);
    const gpu::Box area = box ? *box : gpu::Box{0, 0, desc.width, desc.height, 0, desc.depth};
    gpu::LockedBox locked;
    ASSERT_EQ(volume->LockBox(level, locked, box, 0), gpu::Result::Ok);
    for (std::uint32_t z = area.front; z < area.back; ++z)
      for (std::uint32_t y = area.top; y < area.bottom; ++y)
        for (std::uint32_t x = area.left; x < area.right; ++x) {
          const std::uint32_t word = colour(x, y, z);
          auto* texel = static_cast<std::uint8_t*>(locked.bits) +
                        (z - area.front) * locked.slicePitch + (y - area.top) * locked.rowPitch +
                        (x - area.left) * 4;
          std::memcpy(texel, &word, 4);
        }
    ASSERT_EQ(volume->UnlockBox(level), gpu::Result::Ok);
  }

  void Sampler(gpu::SamplerStateType type, std::uint32_t value) {
    ASSERT_EQ(device->SetSamplerState(0, type, value), gpu::Result::Ok);
  }

  // Pixels (left, top) .. (right, bottom) exclusive showing u, v from (u0, v0) to (u1, v1) at
  // the one w.
  void DrawQuad(float left, float top, float right, float bottom, float u0, float v0, float u1,
                float v1, float w) {
    const float l = left - 0.5f, t = top - 0.5f, r = right - 0.5f, b = bottom - 0.5f;
    const VolumeVertex strip[4] = {{l, t, 0.5f, 1, u0, v0, w}, {r, t, 0.5f, 1, u1, v0, w},
                                   {l, b, 0.5f, 1, u0, v1, w}, {r, b, 0.5f, 1, u1, v1, w}};
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip,
                                      sizeof(VolumeVertex)),
              gpu::Result::Ok);
  }

  // The screen's centre with the whole screen drawn at one coordinate.
  std::uint32_t SampleAt(float u, float v, float w) {
    Clear(0);
    DrawQuad(0, 0, kWidth, kHeight, u, v, u, v, w);
    return Pixel(kWidth / 2, kHeight / 2);
  }

  // The four slices side by side, each over 16 x 16 pixels (4 x 4 per texel), read back as
  // texels: texel (x, y) of slice z is the pixel at the centre of its 4 x 4 square.
  std::vector<std::uint32_t> DrawnTexels() {
    Clear(0);
    for (std::uint32_t z = 0; z < kEdge; ++z)
      DrawQuad(16.0f * z, 0, 16.0f * (z + 1), 16, 0, 0, 1, 1, (z + 0.5f) / kEdge);
    const std::vector<std::uint32_t> pixels = Pixels();
    std::vector<std::uint32_t> texels;
    for (std::uint32_t z = 0; z < kEdge; ++z)
      for (std::uint32_t y = 0; y < kEdge; ++y)
        for (std::uint32_t x = 0; x < kEdge; ++x)
          texels.push_back(pixels[(4 * y + 2) * kWidth + 16 * z + 4 * x + 2]);
    return texels;
  }
};

TEST_F(VolumeTextureTest, EachSliceShowsWhereTheThirdCoordinateFallsWithRowZeroAtTheTop) {
  gpu::VolumeTexture* volume = MakeVolume(1);
  Fill(volume, 0, nullptr, TexelColour);
  device->SetTexture(0, volume);
  const std::vector<std::uint32_t> texels = DrawnTexels();
  for (std::uint32_t z = 0, i = 0; z < kEdge; ++z)
    for (std::uint32_t y = 0; y < kEdge; ++y)
      for (std::uint32_t x = 0; x < kEdge; ++x, ++i)
        EXPECT_EQ(texels[i], TexelColour(x, y, z)) << "texel " << x << ", " << y << ", " << z;
}

TEST_F(VolumeTextureTest, LinearFilteringMixesNeighbouringSlices) {
  struct Case {
    float w;
    std::uint32_t below;  // the slice nearer the start, mixed with the next by `weight`
    float weight;
  };
  gpu::VolumeTexture* volume = MakeVolume(1);
  Fill(volume, 0, nullptr, TexelColour);
  device->SetTexture(0, volume);
  Sampler(gpu::ss::MagFilter, gpu::tfilter::Linear);
  Sampler(gpu::ss::MinFilter, gpu::tfilter::Linear);
  // At a texel's centre in u and v only the slices mix.
  for (const Case& c : {Case{0.5f, 1, 0.5f}, Case{0.25f, 0, 0.5f}, Case{0.4375f, 1, 0.25f},
                        Case{0.625f, 2, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "w " << c.w);
    const std::uint32_t mean =
        Mix(TexelColour(1, 2, c.below), TexelColour(1, 2, c.below + 1), c.weight);
    EXPECT_TRUE(ColourNear(SampleAt(0.375f, 0.625f, c.w), mean, 2));
  }
}

TEST_F(VolumeTextureTest, AddressWPlacesTheThirdCoordinateOutsideTheVolume) {
  struct Case {
    std::uint32_t mode;
    std::uint32_t expected;
  };
  constexpr std::uint32_t kBorder = 0xFF00FF00;
  gpu::VolumeTexture* volume = MakeVolume(1);
  Fill(volume, 0, nullptr, TexelColour);
  device->SetTexture(0, volume);
  Sampler(gpu::ss::BorderColor, kBorder);
  // w = 1.375 lies in the middle of a slice once wrapped (1) or mirrored (2).
  for (const Case& c : {Case{gpu::taddress::Wrap, TexelColour(1, 2, 1)},
                        Case{gpu::taddress::Mirror, TexelColour(1, 2, 2)},
                        Case{gpu::taddress::Clamp, TexelColour(1, 2, 3)},
                        Case{gpu::taddress::Border, kBorder}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    Sampler(gpu::ss::AddressW, c.mode);
    EXPECT_EQ(SampleAt(0.375f, 0.625f, 1.375f), c.expected);
  }
}

TEST_F(VolumeTextureTest, LockedSubBoxChangesOnlyItsTexels) {
  constexpr std::uint32_t kMarker = 0xFF0000FF;
  gpu::VolumeTexture* volume = MakeVolume(1);
  Fill(volume, 0, nullptr, TexelColour);
  device->SetTexture(0, volume);
  DrawnTexels();  // GL holds the volume before the partial lock
  const gpu::Box box{1, 2, 3, 4, 1, 3};
  Fill(volume, 0, &box, [](std::uint32_t, std::uint32_t, std::uint32_t) { return kMarker; });
  const std::vector<std::uint32_t> texels = DrawnTexels();
  for (std::uint32_t z = 0; z < kEdge; ++z)
    for (std::uint32_t y = 0; y < kEdge; ++y)
      for (std::uint32_t x = 0; x < kEdge; ++x) {
        const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom &&
                           z >= box.front && z < box.back;
        EXPECT_EQ(texels[(z * kEdge + y) * kEdge + x], inBox ? kMarker : TexelColour(x, y, z))
            << "texel " << x << ", " << y << ", " << z;
      }
}

TEST_F(VolumeTextureTest, LowerMipLevelsAreLockedAndSampledByMaxMipLevel) {
  gpu::VolumeTexture* volume = MakeVolume(0);
  ASSERT_EQ(volume->GetLevelCount(), 3u);
  // Level 1 is 2 x 2 x 2: its first slice covers w below 0.5, its second the rest.
  const std::uint32_t levelColours[3][2] = {
      {0xFFFF0000, 0xFFFF0000}, {0xFF00FF00, 0xFF008080}, {0xFF0000FF, 0xFF0000FF}};
  for (std::uint32_t level = 0; level < 3; ++level)
    Fill(volume, level, nullptr,
         [&](std::uint32_t, std::uint32_t, std::uint32_t z) { return levelColours[level][z % 2]; });
  device->SetTexture(0, volume);
  Sampler(gpu::ss::MipFilter, gpu::tfilter::Point);
  // The whole screen over a few texels magnifies, so the largest level allowed is used.
  for (std::uint32_t level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    Sampler(gpu::ss::MaxMipLevel, level);
    EXPECT_EQ(SampleAt(0.5f, 0.5f, 0.25f), levelColours[level][0]);
    EXPECT_EQ(SampleAt(0.5f, 0.5f, 0.75f), levelColours[level][level == 2 ? 0 : 1]);
  }
}

TEST_F(VolumeTextureTest, StateBlockRestoresABoundVolume) {
  gpu::VolumeTexture* volume = MakeVolume(1);
  Fill(volume, 0, nullptr, TexelColour);
  device->SetTexture(0, volume);
  gpu::StateBlock* block = nullptr;
  ASSERT_EQ(device->CreateStateBlock(gpu::StateBlockType::All, block), gpu::Result::Ok);
  owned.push_back(block);
  device->SetTexture(0, nullptr);
  ASSERT_EQ(block->Apply(), gpu::Result::Ok);
  gpu::BaseTexture* bound = nullptr;
  ASSERT_EQ(device->GetTexture(0, bound), gpu::Result::Ok);
  EXPECT_EQ(bound, volume);
  bound->Release();
  EXPECT_EQ(SampleAt(0.375f, 0.625f, 0.625f), TexelColour(1, 2, 2));
}

}  // namespace
}  // namespace vanta::test
