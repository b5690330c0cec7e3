// Point scale: a point of size Si at eye distance De is Vh * Si * sqrt(1 / (A + B De + C De^2))
// pixels across (Vh the viewport height), kept between POINTSIZE_MIN and POINTSIZE_MAX.
#include <cmath>
#include <string>

#include "tests/gpu_render/scene_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kColour = 0xFFFFFF00;

class PointScaleTest : public SceneTest {};

TEST_F(PointScaleTest, ScaledPointsFollowTheFormula) {
  struct Case {
    std::string name;
    float size, a, b, c, maximum;
    double distance;
  };
  const std::vector<Case> cases = {
      {"constant term", 0.25f, 1, 0, 0, 64, 6},
      {"linear term", 0.5f, 0, 1, 0, 64, 9},
      {"quadratic term", 1, 0, 0, 1, 64, 6},
      {"all three", 1, 4, 2, 1, 64, 8},
      {"clamped to the maximum", 1, 0, 0, 1, 4, 3},
  };
  Set(gpu::rs::Lighting, 0);
  Set(gpu::rs::PointScaleEnable, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(gpu::rs::PointSize, FloatBits(c.size));
    Set(gpu::rs::PointScaleA, FloatBits(c.a));
    Set(gpu::rs::PointScaleB, FloatBits(c.b));
    Set(gpu::rs::PointScaleC, FloatBits(c.c));
    Set(gpu::rs::PointSizeMax, FloatBits(c.maximum));
    Clear(0);
    struct Vertex {
      float x, y, z;
      std::uint32_t diffuse;
    };
    const Vec3 p = ToObject({0, 0, c.distance});
    const std::vector<Vertex> point = {
        {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), kColour}};
    ASSERT_EQ(device->SetFVF(gpu::fvf::XYZ | gpu::fvf::Diffuse), gpu::Result::Ok);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::PointList, 1, point.data(), sizeof(Vertex)),
              gpu::Result::Ok);
    const double d = c.distance;
    const double expected = std::min<double>(
        c.maximum, kHeight * c.size * std::sqrt(1 / (c.a + c.b * d + c.c * d * d)));
    const std::vector<std::uint32_t> pixels = Pixels();
    int widest = 0;
    for (int y = 0; y < kHeight; ++y) {
      int row = 0;
      for (int x = 0; x < kWidth; ++x) row += pixels[y * kWidth + x] == kColour;
      widest = std::max(widest, row);
    }
    EXPECT_NEAR(widest, expected, 1.0);
  }
}

}  // namespace
}  // namespace vanta::test
