// Merging draws from memory: consecutive draws with the same state and layout become one GL draw
// (strips, fans and indexed draws rewritten as lists), and each still lands where it was drawn;
// a state change, another layout or another primitive kind starts a new one.
#include "platform/gpu/renderer_counters.h"
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class MergeTest : public RenderTest {
 protected:
  // GL draws issued by `draws` once they are flushed.
  template <typename Draws>
  std::uint64_t GlDrawsFor(Draws draws) {
    device->Flush();
    const std::uint64_t before = gpu::DrawCallsIssued();
    draws();
    device->Flush();
    return gpu::DrawCallsIssued() - before;
  }
};

TEST_F(MergeTest, ThreeDrawsWithTheSameStateBecomeOneGlDraw) {
  EXPECT_EQ(GlDrawsFor([&] {
              Draw(Quad(0, 0, 10, 10, kRed));
              Draw(Quad(20, 0, 30, 10, kGreen));
              Draw(Quad(40, 0, 50, 10, kBlue));
            }),
            1u);
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(25, 5), kGreen);
  EXPECT_EQ(Pixel(45, 5), kBlue);
  EXPECT_EQ(Pixel(15, 5), 0u);
}

TEST_F(MergeTest, StripsFansAndIndexedDrawsJoinAsLists) {
  auto corners = [](float l, float t, float r, float b, std::uint32_t c) {
    return std::array<ColourVertex, 4>{{{l, t, 0.5f, 1, c, 0, 0}, {r, t, 0.5f, 1, c, 0, 0},
                                        {r, b, 0.5f, 1, c, 0, 0}, {l, b, 0.5f, 1, c, 0, 0}}};
  };
  const auto strip = corners(0, 0, 10, 10, kRed), fan = corners(20, 0, 30, 10, kGreen),
             indexed = corners(40, 0, 50, 10, kBlue);
  const ColourVertex stripOrder[4] = {strip[0], strip[1], strip[3], strip[2]};
  const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  EXPECT_EQ(GlDrawsFor([&] {
              ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, stripOrder,
                                                sizeof(ColourVertex)),
                        gpu::Result::Ok);
              ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleFan, 2, fan.data(),
                                                sizeof(ColourVertex)),
                        gpu::Result::Ok);
              ASSERT_EQ(device->DrawIndexedPrimitiveUP(gpu::PrimitiveType::TriangleList, 0, 4, 2,
                                                       indices, gpu::format::INDEX16, indexed.data(),
                                                       sizeof(ColourVertex)),
                        gpu::Result::Ok);
              Draw(Quad(0, 20, 10, 30, kRed));
            }),
            1u);
  // All clockwise, so all still front faces; each covers exactly its square.
  std::string expected;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool top = y < 10 && ((x < 10) || (x >= 20 && x < 30) || (x >= 40 && x < 50));
      expected += top || (y >= 20 && y < 30 && x < 10) ? '#' : '.';
    }
    expected += '\n';
  }
  // Corners at integer coordinates: the top-left rule takes rows 0..9 and columns 0..9.
  EXPECT_EQ(Coverage(), expected);
}

TEST_F(MergeTest, ChangesBetweenDrawsStartANewGlDraw) {
  EXPECT_EQ(GlDrawsFor([&] {
              Draw(Quad(0, 0, 10, 10, kRed));
              Set(gpu::rs::TextureFactor, 0xFF123456);
              Draw(Quad(20, 0, 30, 10, kGreen));
            }),
            2u);
  EXPECT_EQ(GlDrawsFor([&] {
              Draw(Quad(0, 0, 10, 10, kRed));
              Draw({{40, 40, 0.5f, 1, kBlue, 0, 0}}, gpu::PrimitiveType::PointList);
            }),
            2u);
  EXPECT_EQ(Pixel(40, 40), kBlue);
}

TEST_F(MergeTest, LargeDrawsGrowTheStreamAndWrappingKeepsEarlierDraws) {
  // Quads padded with degenerate triangles to megabytes of vertices: two of 3 MB make the
  // second wrap to the front of the stream while the first may still be read; one of 6 MB is
  // larger than the stream.
  auto padded = [](std::vector<ColourVertex> quad, std::size_t bytes) {
    std::vector<ColourVertex> vertices(bytes / sizeof(ColourVertex) / 3 * 3, quad.front());
    vertices.insert(vertices.end(), quad.begin(), quad.end());
    return vertices;
  };
  Draw(padded(Quad(0, 0, 10, 10, kRed), 3 << 20));
  device->Flush();
  Draw(padded(Quad(20, 0, 30, 10, kGreen), 3 << 20));
  device->Flush();
  Draw(padded(Quad(40, 0, 50, 10, kBlue), 6 << 20));
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(25, 5), kGreen);
  EXPECT_EQ(Pixel(45, 5), kBlue);
}

TEST_F(MergeTest, IndicesOutsideTheGivenVerticesAreRefused) {
  const ColourVertex vertices[3] = {{0, 0, 0.5f, 1, kRed, 0, 0}, {10, 0, 0.5f, 1, kRed, 0, 0},
                                    {0, 10, 0.5f, 1, kRed, 0, 0}};
  const std::uint16_t indices[3] = {0, 1, 3};
  EXPECT_EQ(device->DrawIndexedPrimitiveUP(gpu::PrimitiveType::TriangleList, 0, 3, 1, indices,
                                           gpu::format::INDEX16, vertices, sizeof(ColourVertex)),
            gpu::Result::InvalidCall);
  EXPECT_EQ(Pixel(1, 1), 0u);
}

}  // namespace
}  // namespace vanta::test
