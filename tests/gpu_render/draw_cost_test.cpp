// A draw costs what its state changes need: drawing one vertex buffer again and again with only
// the world matrix changing writes the per-draw matrices and issues the draw, and nothing else;
// a changed value rewrites only the block it is in; setting a value a state already has costs
// nothing. Each draw still lands where its own matrix puts it.
#include "platform/gpu/renderer_counters.h"
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

struct PlainVertex {
  float x, y, z;
  std::uint32_t diffuse;
};

class DrawCostTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A square of 6 x 6 pixels at the top left of the 64 x 48 target, in clip space (the view
    // and projection stay identity).
    const float right = -1.0f + 6.0f * 2 / kWidth, bottom = 1.0f - 6.0f * 2 / kHeight;
    const PlainVertex square[4] = {{-1, 1, 0.5f, kWhite},
                                   {right, 1, 0.5f, kWhite},
                                   {-1, bottom, 0.5f, kWhite},
                                   {right, bottom, 0.5f, kWhite}};
    ASSERT_EQ(device->CreateVertexBuffer(sizeof square, 0, kFvf, gpu::Pool::Managed, buffer),
              gpu::Result::Ok);
    owned.push_back(buffer);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, data, 0), gpu::Result::Ok);
    std::memcpy(data, square, sizeof square);
    ASSERT_EQ(buffer->Unlock(), gpu::Result::Ok);
    device->SetFVF(kFvf);
    device->SetStreamSource(0, buffer, 0, sizeof(PlainVertex));
    Set(gpu::rs::Lighting, 0);
    Set(gpu::rs::CullMode, gpu::cull::None);
  }

  // Draws the square moved right by `column` squares and down by `row`.
  void DrawAt(int column, int row) {
    gpu::Matrix world;
    world.m[3][0] = column * 8.0f * 2 / kWidth;
    world.m[3][1] = -row * 8.0f * 2 / kHeight;
    ASSERT_EQ(device->SetTransform(gpu::ts::World(0), world), gpu::Result::Ok);
    ASSERT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleStrip, 0, 2), gpu::Result::Ok);
  }

  static gpu::RendererWork Since(const gpu::RendererWork& before) {
    const gpu::RendererWork& now = gpu::WorkDone();
    return {now.draws - before.draws, now.programChanges - before.programChanges,
            now.uniformWrites - before.uniformWrites, now.rasterUpdates - before.rasterUpdates,
            now.textureBindings - before.textureBindings};
  }

  static constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  static constexpr std::uint32_t kFvf = gpu::fvf::XYZ | gpu::fvf::Diffuse;
  gpu::VertexBuffer* buffer = nullptr;
};

TEST_F(DrawCostTest, OnlyTheWorldMatrixChangingCostsItsUploadAndTheDraw) {
  DrawAt(0, 0);  // the first draw sets everything up
  const gpu::RendererWork before = gpu::WorkDone();
  for (int i = 1; i < 8; ++i) DrawAt(i, i % 2);
  const gpu::RendererWork work = Since(before);
  EXPECT_EQ(work.draws, 7u);
  EXPECT_EQ(work.uniformWrites, 7u);
  EXPECT_EQ(work.programChanges, 0u);
  EXPECT_EQ(work.rasterUpdates, 0u);
  EXPECT_EQ(work.textureBindings, 0u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Pixel(i * 8 + 3, (i % 2) * 8 + 3), kWhite);
    EXPECT_EQ(Pixel(i * 8 + 3, (1 - i % 2) * 8 + 3), 0u);
  }
}

TEST_F(DrawCostTest, AChangedValueRewritesItsBlockAndAnUnchangedOneNothing) {
  DrawAt(0, 0);
  struct Case {
    const char* what;
    gpu::RenderStateType state;
    std::uint32_t value;
    std::uint64_t uniformWrites, rasterUpdates, programChanges;
  };
  const Case cases[] = {
      {"texture factor, a value programs read", gpu::rs::TextureFactor, 0xFF102030, 1, 0, 0},
      {"the same texture factor again", gpu::rs::TextureFactor, 0xFF102030, 0, 0, 0},
      {"blending, fixed GL state", gpu::rs::AlphaBlendEnable, 1, 0, 1, 0},
      {"alpha test on, while its function still passes everything", gpu::rs::AlphaTestEnable,
       1, 0, 0, 0},
      {"an alpha function, which changes the program", gpu::rs::AlphaFunc, gpu::cmp::Greater, 0,
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const gpu::RendererWork before = gpu::WorkDone();
    Set(c.state, c.value);
    ASSERT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleStrip, 0, 2), gpu::Result::Ok);
    const gpu::RendererWork work = Since(before);
    EXPECT_EQ(work.draws, 1u);
    EXPECT_EQ(work.uniformWrites, c.uniformWrites);
    EXPECT_EQ(work.rasterUpdates, c.rasterUpdates);
    EXPECT_EQ(work.programChanges, c.programChanges);
  }
}

}  // namespace
}  // namespace vanta::test
