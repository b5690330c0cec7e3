// Shapes drawn through the device (llvmpipe, headless) with their world matrices, a camera at the
// origin looking down +z and a 90-degree perspective, read back as pixels: each lands where its
// projected corners say, in the colour its vertices give.
#include <algorithm>
#include <cmath>

#include "engine/core/module_table.h"
#include "engine/object3d/object_state.h"
#include "engine/shared/maths/maths.h"
#include "tests/gpu_render/render_fixture.h"
#include "vanta/vanta.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;

gpu::Matrix ToDevice(const maths::Matrix& m) {
  gpu::Matrix out;
  std::copy(&m.m[0][0], &m.m[0][0] + 16, &out.m[0][0]);
  return out;
}

class DrawTest : public RenderTest {
 protected:
  const maths::Matrix projection =
      maths::PerspectiveFovLH(3.1415927f / 2, float(kWidth) / kHeight, 1, 100);

  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    WireModules();
    device->SetTransform(gpu::ts::View, gpu::Matrix{});
    device->SetTransform(gpu::ts::Projection, ToDevice(projection));
    Set(gpu::rs::Lighting, 0);  // unlit: the vertices' colour (white without a diffuse part)
    SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
    SetStage(0, gpu::tss::ColorArg1, gpu::ta::Diffuse);
    Clear(0xFF000000u);
  }
  void TearDown() override {
    if (auto destructor = core::Modules()[ModuleId::Basic3D].Destructor) destructor();
    RenderTest::TearDown();
  }

  // Every mesh of the object, drawn as the module holds it.
  void DrawObject(int id) {
    const object3d::Object3D& shape = *object3d::ObjectAt(id);
    for (const object3d::Frame* frame : shape.frameList) {
      const object3d::Mesh& mesh = *frame->mesh;
      const auto type = static_cast<gpu::PrimitiveType>(mesh.primitiveType);
      device->SetFVF(mesh.vertexFormat);
      device->SetTransform(gpu::ts::World(0), ToDevice(frame->worldMatrix));
      const auto primitives = static_cast<std::uint32_t>(mesh.drawPrimitiveCount);
      if (mesh.indexCount > 0) {
        ASSERT_EQ(
            device->DrawIndexedPrimitiveUP(type, 0, static_cast<std::uint32_t>(mesh.vertexCount),
                                           primitives, mesh.indices.data(), gpu::format::INDEX16,
                                           mesh.vertices.data(), mesh.vertexStride),
            gpu::Result::Ok);
      } else {
        ASSERT_EQ(
            device->DrawPrimitiveUP(type, primitives, mesh.vertices.data(), mesh.vertexStride),
            gpu::Result::Ok);
      }
    }
  }

  // The pixel rectangle the object's corners project to (left, top, right, bottom).
  std::array<float, 4> ProjectedBounds(int id) {
    const object3d::Object3D& shape = *object3d::ObjectAt(id);
    const maths::Viewport viewport{0, 0, kWidth, kHeight, 0, 1};
    std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const maths::Vector3 p{corner & 1 ? shape.boxMax.x : shape.boxMin.x,
                             corner & 2 ? shape.boxMax.y : shape.boxMin.y,
                             corner & 4 ? shape.boxMax.z : shape.boxMin.z};
      const maths::Vector3 s =
          maths::Project(p, viewport, projection, maths::Identity(), shape.worldMatrix);
      b = {std::min(b[0], s.x), std::min(b[1], s.y), std::max(b[2], s.x), std::max(b[3], s.y)};
    }
    return b;
  }

  struct Covered {
    int left = kWidth, top = kHeight, right = -1, bottom = -1, count = 0;
  };
  Covered CoverageOf(std::uint32_t colour) {
    Covered c;
    const std::vector<std::uint32_t> pixels = Pixels();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (ColourNear(pixels[y * kWidth + x], colour, 2)) {
          c = {std::min(c.left, x), std::min(c.top, y), std::max(c.right, x), std::max(c.bottom, y),
               c.count + 1};
        }
    return c;
  }

  // The covered pixels span the projected rectangle, to within a pixel at each edge.
  void ExpectCoverageMatchesProjection(int id) {
    const std::array<float, 4> b = ProjectedBounds(id);
    const Covered c = CoverageOf(White);
    ASSERT_GT(c.count, 0);
    EXPECT_NEAR(c.left, b[0], 1);
    EXPECT_NEAR(c.top, b[1], 1);
    EXPECT_NEAR(c.right + 1, b[2], 1);
    EXPECT_NEAR(c.bottom + 1, b[3], 1);
  }
};

TEST_F(DrawTest, BoxFacingTheCameraCoversItsProjectedFrontFace) {
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 5);  // front face at z = 4: x 26 ... 38, y 18 ... 30
  DrawObject(1);
  ExpectCoverageMatchesProjection(1);
  EXPECT_TRUE(ColourNear(Pixel(32, 24), White, 2));
  EXPECT_TRUE(ColourNear(Pixel(24, 24), 0xFF000000u, 0));
  EXPECT_TRUE(ColourNear(Pixel(32, 16), 0xFF000000u, 0));
}

TEST_F(DrawTest, TurnedAndMovedBoxLandsWhereItsWorldMatrixPutsIt) {
  MakeObjectBox(1, 2, 2, 2);
  YRotateObject(1, 45);
  PositionObject(1, -2, 1, 8);
  DrawObject(1);
  ExpectCoverageMatchesProjection(1);
  // Turned by 45 degrees the box is wider on screen than a face: sqrt(2) times, roughly.
  const Covered c = CoverageOf(White);
  EXPECT_GT(c.right - c.left + 1, (c.bottom - c.top + 1) * 5 / 4);
}

TEST_F(DrawTest, SphereStripCoversADiscOfItsProjectedRadius) {
  MakeObjectSphere(1, 6);
  PositionObject(1, 0, 0, 10);
  DrawObject(1);
  // The silhouette's radius: tan(asin(3 / 10)) of the half view, 24 pixels; centred.
  const float radius = std::tan(std::asin(0.3f)) * 24;
  const Covered c = CoverageOf(White);
  EXPECT_NEAR((c.left + c.right + 1) / 2.0f, 32, 1);
  EXPECT_NEAR((c.top + c.bottom + 1) / 2.0f, 24, 1);
  EXPECT_NEAR(c.right + 1 - c.left, 2 * radius, 1.5f);
  const float disc = 3.1415927f * radius * radius;
  EXPECT_GT(c.count, disc * 0.85f);
  EXPECT_LT(c.count, disc * 1.1f);
}

TEST_F(DrawTest, PyramidDrawsInItsVertexColour) {
  MakeObjectPyramid(1, 2);
  SetObjectVertexColour(1, 0xFF2080C0u, 1);
  PositionObject(1, 0, 0, 5);
  DrawObject(1);
  EXPECT_TRUE(ColourNear(Pixel(32, 26), 0xFF2080C0u, 2));
  EXPECT_TRUE(ColourNear(Pixel(32, 17), 0xFF000000u, 0));  // above the apex
}

}  // namespace
}  // namespace vanta::test
