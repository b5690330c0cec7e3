// Rasterisation conventions: pixel centres at integer coordinates, the fill rule for pixel
// centres on edges, clockwise front faces, and untransformed geometry landing where the same
// pre-transformed geometry does.
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;

using ConventionsTest = RenderTest;

std::string PictureOf(const std::function<bool(int x, int y)>& covered) {
  std::string picture;
  for (int y = 0; y < RenderTest::kHeight; ++y) {
    for (int x = 0; x < RenderTest::kWidth; ++x) picture += covered(x, y) ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

TEST_F(ConventionsTest, PointAtAnIntegerCoordinateLightsThatPixel) {
  Draw({{3, 4, 0.5f, 1, kRed, 0, 0}, {60, 40, 0.5f, 1, kRed, 0, 0}}, gpu::PrimitiveType::PointList);
  EXPECT_EQ(Coverage(), PictureOf([](int x, int y) {
              return (x == 3 && y == 4) || (x == 60 && y == 40);
            }));
}

TEST_F(ConventionsTest, TriangleCoversCentresInsideAndOnItsTopAndLeftEdges) {
  // Corner (5, 6) on a pixel centre; the top edge y = 6 and left edge x = 5 include the centres
  // on them, the long edge x + y = 21 does not.
  Draw({{5, 6, 0.5f, 1, kRed, 0, 0}, {15, 6, 0.5f, 1, kRed, 0, 0}, {5, 16, 0.5f, 1, kRed, 0, 0}});
  EXPECT_EQ(Coverage(), PictureOf([](int x, int y) { return x >= 5 && y >= 6 && x + y < 21; }));
}

TEST_F(ConventionsTest, ClockwiseTrianglesAreFrontFaces) {
  const std::vector<ColourVertex> clockwise = {
      {10, 10, 0.5f, 1, kRed, 0, 0}, {30, 10, 0.5f, 1, kRed, 0, 0}, {10, 30, 0.5f, 1, kRed, 0, 0}};
  const std::vector<ColourVertex> counterClockwise = {clockwise[0], clockwise[2], clockwise[1]};
  struct Case {
    std::uint32_t cullMode;
    bool clockwiseDrawn, counterClockwiseDrawn;
  };
  for (const Case& c : {Case{gpu::cull::CCW, true, false}, Case{gpu::cull::CW, false, true},
                        Case{gpu::cull::None, true, true}}) {
    SCOPED_TRACE(c.cullMode);
    Set(gpu::rs::CullMode, c.cullMode);
    Clear(0);
    Draw(clockwise);
    EXPECT_EQ(Pixel(12, 12) == kRed, c.clockwiseDrawn);
    Clear(0);
    Draw(counterClockwise);
    EXPECT_EQ(Pixel(12, 12) == kRed, c.counterClockwiseDrawn);
  }
}

TEST_F(ConventionsTest, UntransformedThroughAPixelProjectionCoversTheSamePixels) {
  const std::vector<std::array<float, 2>> corners = {
      {5, 6}, {15, 6}, {5, 16},            // on pixel centres
      {20.3f, 3.7f}, {41.6f, 9.2f}, {28.5f, 30.5f},  // between them
      {45, 20}, {62.5f, 47}, {44.25f, 44.75f}};
  std::vector<ColourVertex> transformed;
  for (const auto& [x, y] : corners) transformed.push_back({x, y, 0.5f, 1, kRed, 0, 0});
  Draw(transformed);
  const std::string expected = Coverage();

  Clear(0);
  struct Untransformed {
    float x, y, z;
    std::uint32_t diffuse;
  };
  std::vector<Untransformed> vertices;
  for (const auto& [x, y] : corners) vertices.push_back({x, y, 0.5f, kRed});
  // Screen x = (ndc + 1) / 2 * width and screen y = (1 - ndc) / 2 * height, inverted.
  gpu::Matrix projection;
  projection.m[0][0] = 2.0f / kWidth;
  projection.m[1][1] = -2.0f / kHeight;
  projection.m[3][0] = -1.0f;
  projection.m[3][1] = 1.0f;
  device->SetTransform(gpu::ts::Projection, projection);
  Set(gpu::rs::Lighting, 0);
  device->SetFVF(gpu::fvf::XYZ | gpu::fvf::Diffuse);
  ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList, 3, vertices.data(),
                                    sizeof(Untransformed)),
            gpu::Result::Ok);
  EXPECT_EQ(Coverage(), expected);
}

}  // namespace
}  // namespace vanta::test
