// Fog: table (pixel) fog from depth, vertex fog from eye distance, and the fog factor a
// pre-transformed vertex carries in its specular alpha, each blended with the fog colour as
// f * colour + (1 - f) * fog colour, with f from the published formulas: linear
// (end - d) / (end - start), exp 1 / e^(d density), exp2 1 / e^((d density)^2).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/gpu_render/scene_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kColour = 0xFFF08020, kFogColour = 0xFF2040A0;

std::uint32_t Fogged(float f) {
  auto mix = [&](int shift) {
    return static_cast<int>(std::lround(f * Channel(kColour, shift) + (1 - f) * Channel(kFogColour, shift)));
  };
  return Argb(0xFF, mix(16), mix(8), mix(0));
}

class FogTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Set(gpu::rs::FogEnable, 1);
    Set(gpu::rs::FogColor, kFogColour);
  }
};

TEST_F(FogTest, TableFogFollowsDepth) {
  struct Case {
    std::uint32_t mode;
    float start, end, density, z, factor;
  };
  using namespace gpu::fogmode;
  for (const Case& c : {Case{Linear, 0, 1, 1, 0.25f, 0.75f}, Case{Linear, 0, 1, 1, 0.5f, 0.5f},
                        Case{Linear, 0, 1, 1, 0.75f, 0.25f}, Case{Linear, 0.2f, 0.8f, 1, 0.5f, 0.5f},
                        Case{Linear, 0.2f, 0.8f, 1, 0.9f, 0.0f},
                        Case{Exp, 0, 1, 2, 0.5f, std::exp(-1.0f)},
                        Case{Exp2, 0, 1, 1, 0.5f, std::exp(-0.25f)}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " z " << c.z);
    Set(gpu::rs::FogTableMode, c.mode);
    Set(gpu::rs::FogStart, FloatBits(c.start));
    Set(gpu::rs::FogEnd, FloatBits(c.end));
    Set(gpu::rs::FogDensity, FloatBits(c.density));
    Clear(0);
    FillScreen(kColour, c.z);
    EXPECT_TRUE(ColourNear(Pixel(5, 5), Fogged(c.factor), 2));
  }
}

TEST_F(FogTest, VertexFogFollowsEyeDepth) {
  struct Vertex {
    float x, y, z;
    std::uint32_t diffuse;
  };
  // Pixels across the screen; eye z 0..10 into depth 0..1.
  gpu::Matrix projection;
  projection.m[0][0] = 2.0f / kWidth;
  projection.m[1][1] = -2.0f / kHeight;
  projection.m[2][2] = 0.1f;
  projection.m[3][0] = -1.0f;
  projection.m[3][1] = 1.0f;
  device->SetTransform(gpu::ts::Projection, projection);
  Set(gpu::rs::Lighting, 0);
  Set(gpu::rs::FogVertexMode, gpu::fogmode::Linear);
  Set(gpu::rs::FogStart, FloatBits(0.0f));
  Set(gpu::rs::FogEnd, FloatBits(10.0f));
  device->SetFVF(gpu::fvf::XYZ | gpu::fvf::Diffuse);
  for (float z : {2.5f, 5.0f, 7.5f}) {
    SCOPED_TRACE(z);
    const Vertex strip[4] = {{0, 0, z, kColour}, {64, 0, z, kColour}, {0, 48, z, kColour},
                             {64, 48, z, kColour}};
    Clear(0);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)),
              gpu::Result::Ok);
    EXPECT_TRUE(ColourNear(Pixel(5, 5), Fogged((10 - z) / 10), 2));
  }
}

TEST_F(FogTest, PreTransformedVerticesCarryTheirFogFactorInSpecularAlpha) {
  struct Vertex {
    float x, y, z, rhw;
    std::uint32_t diffuse, specular;
  };
  device->SetFVF(gpu::fvf::XYZRHW | gpu::fvf::Diffuse | gpu::fvf::Specular);
  const std::uint32_t specular = 0x40000000;  // f = 64 / 255, no specular colour
  const Vertex strip[4] = {{-0.5f, -0.5f, 0.5f, 1, kColour, specular},
                           {63.5f, -0.5f, 0.5f, 1, kColour, specular},
                           {-0.5f, 47.5f, 0.5f, 1, kColour, specular},
                           {63.5f, 47.5f, 0.5f, 1, kColour, specular}};
  ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)),
            gpu::Result::Ok);
  EXPECT_TRUE(ColourNear(Pixel(5, 5), Fogged(64.0f / 255), 2));
}

// A camera-facing quad at depth 5 under a perspective camera: eye depth 5 everywhere, eye
// distance sqrt(2 * 1.6^2 + 25) at its corners.
class FogSceneTest : public SceneTest {
 protected:
  static constexpr double kDepth = 5, kHalf = 1.6;
  void DrawQuad() {
    struct Vertex {
      float x, y, z;
      std::uint32_t diffuse;
    };
    std::vector<Vertex> strip;
    for (const Vec3& p : QuadCorners(kDepth, kHalf)) {
      const Vec3 o = ToObject(p);
      strip.push_back({static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z), kColour});
    }
    DrawStrip(strip, gpu::fvf::XYZ | gpu::fvf::Diffuse);
  }
};

TEST_F(FogSceneTest, FogModesFollowTheFormulas) {
  using namespace gpu::fogmode;
  struct Case {
    std::string name;
    std::uint32_t vertexMode, tableMode, range;
    float start, end, density;
    double distance;  // what the mode measures
  };
  const double depth = kDepth, range = std::sqrt(2 * kHalf * kHalf + kDepth * kDepth);
  const std::vector<Case> cases = {
      {"vertex linear, halfway", Linear, None, 0, 2, 8, 1, depth},
      {"vertex linear, near the end", Linear, None, 0, 0, 6, 1, depth},
      {"vertex exp", Exp, None, 0, 0, 1, 0.2f, depth},
      {"vertex exp2", Exp2, None, 0, 0, 1, 0.15f, depth},
      {"vertex range fog", Linear, None, 1, 2, 8, 1, range},
      {"vertex range fog, exp", Exp, None, 1, 0, 1, 0.1f, range},
      {"table linear by eye depth", None, Linear, 0, 3, 6, 1, depth},
      {"table exp", None, Exp, 0, 0, 1, 0.1f, depth},
      {"table exp2", None, Exp2, 0, 0, 1, 0.25f, depth},
      {"table wins over vertex", Linear, Exp, 0, 0, 100, 0.1f, depth},
      {"range fog is a vertex fog option only", None, Linear, 1, 3, 6, 1, depth},
  };
  Set(gpu::rs::Lighting, 0);
  Set(gpu::rs::FogEnable, 1);
  Set(gpu::rs::FogColor, kFogColour);
  int worst = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(gpu::rs::FogVertexMode, c.vertexMode);
    Set(gpu::rs::FogTableMode, c.tableMode);
    Set(gpu::rs::RangeFogEnable, c.range);
    Set(gpu::rs::FogStart, FloatBits(c.start));
    Set(gpu::rs::FogEnd, FloatBits(c.end));
    Set(gpu::rs::FogDensity, FloatBits(c.density));
    Clear(0);
    DrawQuad();
    const std::uint32_t mode = c.tableMode != None ? c.tableMode : c.vertexMode;
    const double d = c.distance, dd = d * c.density;
    const double f = mode == Linear ? (c.end - d) / (c.end - c.start)
                                    : (mode == Exp ? std::exp(-dd) : std::exp(-dd * dd));
    const std::uint32_t expected = Fogged(static_cast<float>(std::clamp(f, 0.0, 1.0)));
    const std::uint32_t actual = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(ColourNear(actual, expected, 3));
    for (int shift : {0, 8, 16}) {
      worst = std::max(worst, std::abs(Channel(actual, shift) - Channel(expected, shift)));
    }
  }
  std::printf("fog: worst difference %d\n", worst);
}

}  // namespace
}  // namespace vanta::test
