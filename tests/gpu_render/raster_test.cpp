// Rasterisation states: scissor rectangle, fill modes, flat and Gouraud shading, point sizes.
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

using RasterTest = RenderTest;

std::string Rectangle(int left, int top, int right, int bottom) {
  std::string picture;
  for (int y = 0; y < RenderTest::kHeight; ++y) {
    for (int x = 0; x < RenderTest::kWidth; ++x) {
      picture += x >= left && x < right && y >= top && y < bottom ? '#' : '.';
    }
    picture += '\n';
  }
  return picture;
}

TEST_F(RasterTest, ScissorRectangleLimitsDrawing) {
  ASSERT_EQ(device->SetScissorRect({10, 5, 30, 20}), gpu::Result::Ok);
  FillScreen(kRed);
  EXPECT_EQ(Coverage(), Rectangle(0, 0, kWidth, kHeight));  // not enabled yet
  Clear(0);
  Set(gpu::rs::ScissorTestEnable, 1);
  FillScreen(kRed);
  EXPECT_EQ(Coverage(), Rectangle(10, 5, 30, 20));
}

TEST_F(RasterTest, FillModesDrawEdgesOrCorners) {
  Set(gpu::rs::FillMode, gpu::fill::Wireframe);
  Draw({{10, 10, 0.5f, 1, kRed, 0, 0}, {40, 10, 0.5f, 1, kRed, 0, 0}, {10, 40, 0.5f, 1, kRed, 0, 0}});
  EXPECT_EQ(Pixel(15, 15), 0u);    // inside
  EXPECT_EQ(Pixel(20, 10), kRed);  // on the top edge
  EXPECT_EQ(Pixel(10, 20), kRed);  // on the left edge
  Clear(0);
  Set(gpu::rs::FillMode, gpu::fill::Point);
  Draw({{12, 14, 0.5f, 1, kRed, 0, 0}, {40, 14, 0.5f, 1, kRed, 0, 0}, {12, 30, 0.5f, 1, kRed, 0, 0}});
  std::string corners = Rectangle(0, 0, 0, 0);
  for (const auto& [x, y] : {std::pair{12, 14}, std::pair{40, 14}, std::pair{12, 30}}) {
    corners[y * (kWidth + 1) + x] = '#';
  }
  EXPECT_EQ(Coverage(), corners);
}

TEST_F(RasterTest, FlatShadingTakesTheFirstVertexColour) {
  const std::vector<ColourVertex> triangle = {
      {0, 0, 0.5f, 1, kRed, 0, 0}, {60, 0, 0.5f, 1, kBlue, 0, 0}, {0, 45, 0.5f, 1, kBlue, 0, 0}};
  Draw(triangle);
  const std::uint32_t gouraud = Pixel(10, 10);
  EXPECT_NE(gouraud, kRed);
  EXPECT_NE(gouraud, kBlue);
  Clear(0);
  Set(gpu::rs::ShadeMode, gpu::shade::Flat);
  Draw(triangle);
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(40, 2), kRed);
}

TEST_F(RasterTest, PointSizeComesFromTheStateOrTheVertex) {
  Set(gpu::rs::PointSize, FloatBits(5.0f));
  Draw({{20, 20, 0.5f, 1, kRed, 0, 0}}, gpu::PrimitiveType::PointList);
  EXPECT_EQ(Coverage(), Rectangle(18, 18, 23, 23));

  Clear(0);
  struct Vertex {
    float x, y, z, rhw, size;
    std::uint32_t diffuse;
  };
  device->SetFVF(gpu::fvf::XYZRHW | gpu::fvf::PSize | gpu::fvf::Diffuse);
  const Vertex point{20, 20, 0.5f, 1, 3.0f, kRed};
  ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::PointList, 1, &point, sizeof point),
            gpu::Result::Ok);
  EXPECT_EQ(Coverage(), Rectangle(19, 19, 22, 22));

  // Clamped to the maximum.
  Clear(0);
  Set(gpu::rs::PointSizeMax, FloatBits(1.0f));
  ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::PointList, 1, &point, sizeof point),
            gpu::Result::Ok);
  EXPECT_EQ(Coverage(), Rectangle(20, 20, 21, 21));
}

TEST_F(RasterTest, PointSpritesSpreadTheTextureWithItsTopRowUp) {
  device->SetTexture(0, MakeTexture(2, 2, {kRed, 0xFF00FF00, kBlue, 0xFFFFFFFF}));
  SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
  Set(gpu::rs::PointSpriteEnable, 1);
  Set(gpu::rs::PointSize, FloatBits(8.0f));
  Draw({{20, 20, 0.5f, 1, 0xFFFFFFFF, 0, 0}}, gpu::PrimitiveType::PointList);
  EXPECT_EQ(Pixel(18, 18), kRed);
  EXPECT_EQ(Pixel(22, 18), 0xFF00FF00u);
  EXPECT_EQ(Pixel(18, 22), kBlue);
  EXPECT_EQ(Pixel(22, 22), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vanta::test
