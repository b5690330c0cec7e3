// User clip planes (given in world space, enabled by CLIPPLANEENABLE bits, staying put in the
// world when the view changes) and vertex blending (1 to 3 weights over world matrices 0-3,
// indexed blending by UBYTE4 or D3DCOLOR indices over world matrices 0-255, normals blended
// too). Coverage is compared pixel by pixel with what the planes or the blended corners give,
// away from the edges.
#include <cmath>
#include <functional>
#include <string>

#include "tests/gpu_render/scene_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kColour = 0xFF20C040;
constexpr double kDepth = 5;

struct PositionVertex {
  float x, y, z;
  std::uint32_t diffuse;
};

class ClipBlendTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Set(gpu::rs::Lighting, 0);
  }

  // Every pixel at least `margin` (camera units on the quad's plane) inside or outside the
  // region `inside` must be drawn or left alone accordingly.
  void ExpectCoverage(const std::function<double(Vec3)>& inside, double margin = 0.06) {
    const std::vector<std::uint32_t> pixels = Pixels();
    int wrong = 0, checked = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double distance = inside(PointAt(x, y, kDepth));
        if (std::abs(distance) < margin) continue;
        ++checked;
        const bool drawn = pixels[y * kWidth + x] == kColour;
        if (drawn != (distance > 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
    EXPECT_GT(checked, kWidth * kHeight / 2);
  }
};

// -- Clip planes ---------------------------------------------------------------------------------

TEST_F(ClipBlendTest, ClipPlanesKeepThePositiveSideOfEachEnabledPlane) {
  struct Case {
    std::string name;
    std::vector<std::array<double, 4>> planes;  // camera space, planes 0, 1, ...
    std::uint32_t enable;
  };
  const std::vector<Case> cases = {
      {"x >= 0", {{1, 0, 0, 0}}, 1},
      {"a slanted plane through the quad", {{0.6, 0.8, 0, -0.3}}, 1},
      {"two planes, bits 0 and 3", {{1, 0, 0, 0.4}, {}, {}, {0, -1, 0, 0.3}}, 0b1001},
      {"a plane whose bit is off clips nothing", {{1, 0, 0, 0}, {0, 1, 0, 0}}, 0b10},
      {"all six", {{1, 0, 0, 0.8}, {-1, 0, 0, 0.8}, {0, 1, 0, 0.6}, {0, -1, 0, 0.6},
                   {0, 0, 1, -4}, {0.5, 0.5, 0, 0.2}}, 0b111111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint32_t n = 0; n < c.planes.size(); ++n) {
      const auto plane = PlaneToWorld(c.planes[n]);
      ASSERT_EQ(device->SetClipPlane(n, plane.data()), gpu::Result::Ok);
    }
    Set(gpu::rs::ClipPlaneEnable, c.enable);
    Clear(0);
    std::vector<PositionVertex> strip;
    for (const Vec3& p : QuadCorners(kDepth, 1.6)) {
      const Vec3 o = ToObject(p);
      strip.push_back({static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z), kColour});
    }
    DrawStrip(strip, gpu::fvf::XYZ | gpu::fvf::Diffuse);
    ExpectCoverage([&](Vec3 p) {
      double nearest = 1e9;
      for (std::uint32_t n = 0; n < c.planes.size(); ++n) {
        if (!(c.enable & (1u << n))) continue;
        const auto& q = c.planes[n];
        nearest = std::min(nearest, q[0] * p.x + q[1] * p.y + q[2] * p.z + q[3]);
      }
      return std::min(nearest, 1.0);
    });
  }
}

TEST_F(ClipBlendTest, ClipPlanesStayInTheWorldWhenTheViewMoves) {
  const auto plane = PlaneToWorld({1, 0, 0, 0});  // x >= 0 in the first view
  ASSERT_EQ(device->SetClipPlane(0, plane.data()), gpu::Result::Ok);
  Set(gpu::rs::ClipPlaneEnable, 1);
  // The camera steps 0.5 to its right: the world plane is now at camera x = -0.5.
  const gpu::Matrix moved = Product(view, Translation({-0.5, 0, 0}));
  ASSERT_EQ(device->SetTransform(gpu::ts::View, moved), gpu::Result::Ok);
  Clear(0);
  std::vector<PositionVertex> strip;
  for (const Vec3& p : QuadCorners(kDepth, 1.6)) {
    const Vec3 o = ToObject(p + Vec3{0.5, 0, 0});  // placed for the first view: seen from the moved one
    strip.push_back({static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z), kColour});
  }
  DrawStrip(strip, gpu::fvf::XYZ | gpu::fvf::Diffuse);
  ExpectCoverage([](Vec3 p) { return std::min(p.x + 0.5, 1.0); });
}

TEST_F(ClipBlendTest, PreTransformedVerticesAreNotClipped) {
  const float plane[4] = {1, 0, 0, -1e6f};  // nothing is on its positive side
  ASSERT_EQ(device->SetClipPlane(0, plane), gpu::Result::Ok);
  Set(gpu::rs::ClipPlaneEnable, 1);
  device->SetFVF(kColourVertexFvf);
  FillScreen(kColour);
  EXPECT_EQ(Pixel(10, 10), kColour);
}

TEST_F(ClipBlendTest, CapsReportSixClipPlanesAndTheBlendLimits) {
  gpu::Caps caps;
  ASSERT_EQ(device->GetDeviceCaps(caps), gpu::Result::Ok);
  EXPECT_EQ(caps.maxUserClipPlanes, 6u);
  EXPECT_EQ(caps.maxVertexBlendMatrices, 4u);
  EXPECT_EQ(caps.maxVertexBlendMatrixIndex, 255u);
}

// -- Vertex blending -----------------------------------------------------------------------------

// A vertex: position, blend weights (floats) and, for indexed blending, a last beta holding four
// byte indices, then the diffuse colour.
struct BlendCase {
  std::string name;
  std::uint32_t position;           // XYZB1..XYZB5
  std::uint32_t indexFlag;          // 0, LASTBETA_UBYTE4 or LASTBETA_D3DCOLOR
  std::uint32_t vertexBlend;        // the render state
  std::vector<float> weights;       // as stored in the vertex
  std::array<std::uint8_t, 4> indices;
  int blended;                      // weights the device uses (VERTEXBLEND's count)
};

TEST_F(ClipBlendTest, BlendedPositionsFollowTheWeightedWorldMatrices) {
  constexpr std::uint32_t kZeroWeights = 256;
  // Camera-space shifts of the world matrices the cases use.
  const std::vector<std::pair<int, Vec3>> shifts = {
      {0, {0.6, 0, 0}}, {1, {-0.4, 0.3, 0}}, {2, {0.2, -0.5, 0}}, {3, {-0.3, -0.2, 0}},
      {7, {0.5, 0.4, 0}}, {200, {-0.6, -0.1, 0}}, {255, {0.1, 0.45, 0}}};
  auto shiftOf = [&](int index) {
    for (const auto& [n, s] : shifts)
      if (n == index) return s;
    return Vec3{};
  };
  using namespace gpu::fvf;
  const std::vector<BlendCase> cases = {
      {"blending off uses world 0", XYZB1, 0, 0, {0.25f}, {}, 0},
      {"one weight", XYZB1, 0, 1, {0.25f}, {}, 1},
      {"two weights", XYZB2, 0, 2, {0.5f, 0.2f}, {}, 2},
      {"three weights", XYZB3, 0, 3, {0.1f, 0.2f, 0.3f}, {}, 3},
      {"indexed by UBYTE4, two weights", XYZB3, LastBetaUByte4, 2, {0.6f, 0.3f}, {7, 200, 255, 1}, 2},
      {"indexed by D3DCOLOR, two weights", XYZB3, LastBetaD3DColor, 2, {0.6f, 0.3f}, {7, 200, 255, 1}, 2},
      {"indexed, no weights: one matrix", XYZB1, LastBetaUByte4, kZeroWeights, {}, {200, 7, 0, 0}, 0},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [n, s] : shifts) {
      ASSERT_EQ(device->SetTransform(gpu::ts::World(n), Product(Translation(s), viewInverse)),
                gpu::Result::Ok);
    }
    const bool indexed = c.indexFlag != 0;
    Set(gpu::rs::VertexBlend, c.vertexBlend);
    Set(gpu::rs::IndexedVertexBlendEnable, indexed);
    // The shift the weights give: matrices by index (or 0, 1, ...), the last taking what is left.
    Vec3 shift;
    if (c.vertexBlend == 0) {
      shift = shiftOf(0);
    } else {
      double left = 1;
      for (int i = 0; i <= c.blended; ++i) {
        const double w = i < c.blended ? c.weights[i] : left;
        left -= w;
        shift = shift + shiftOf(indexed ? c.indices[i] : i) * w;
      }
    }
    const std::uint32_t fvf = c.position | c.indexFlag | Diffuse;
    std::vector<std::uint32_t> words;
    for (const Vec3& p : QuadCorners(kDepth, 1)) {
      for (double v : {p.x, p.y, p.z}) words.push_back(FloatBits(static_cast<float>(v)));
      for (float w : c.weights) words.push_back(FloatBits(w));
      if (indexed) {
        words.push_back(c.indices[0] | c.indices[1] << 8 | c.indices[2] << 16 |
                        static_cast<std::uint32_t>(c.indices[3]) << 24);
      }
      words.push_back(kColour);
    }
    ASSERT_EQ(words.size() * 4, 4 * gpu::FvfStride(fvf)) << "the case's betas fit its format";
    Clear(0);
    ASSERT_EQ(device->SetFVF(fvf), gpu::Result::Ok);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, words.data(),
                                      static_cast<std::uint32_t>(gpu::FvfStride(fvf))),
              gpu::Result::Ok);
    ExpectCoverage([&](Vec3 p) {
      return std::min(1 - std::abs(p.x - shift.x), 1 - std::abs(p.y - shift.y));
    });
  }
}

TEST_F(ClipBlendTest, BlendedNormalsLightTheVertex) {
  // Turned 60 degrees either way about the camera's y axis, half and half: the quad comes back
  // facing the camera at half the depth, its normal half as long.
  const double angle = std::acos(-1.0) / 3;
  ASSERT_EQ(device->SetTransform(gpu::ts::World(0), Product(RotationY(angle), viewInverse)), gpu::Result::Ok);
  ASSERT_EQ(device->SetTransform(gpu::ts::World(1), Product(RotationY(-angle), viewInverse)), gpu::Result::Ok);
  Set(gpu::rs::Lighting, 1);
  Set(gpu::rs::VertexBlend, 1);
  gpu::Light light;
  light.diffuse = {1, 1, 1, 1};
  const Vec3 d = ToWorld({0, 0, 1}, 0);
  light.direction = {static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)};
  ASSERT_EQ(device->SetLight(0, light), gpu::Result::Ok);
  ASSERT_EQ(device->LightEnable(0, true), gpu::Result::Ok);
  struct Vertex {
    float x, y, z, weight, nx, ny, nz;
    std::uint32_t diffuse;
  };
  std::vector<Vertex> strip;
  for (const Vec3& p : QuadCorners(kDepth * 2, 2)) {
    strip.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 0.5f,
                     0, 0, -1, 0xFFC08040});
  }
  const std::uint32_t fvf = gpu::fvf::XYZB1 | gpu::fvf::Normal | gpu::fvf::Diffuse;
  for (std::uint32_t normalize : {0u, 1u}) {
    SCOPED_TRACE(normalize ? "normalised" : "as blended");
    Set(gpu::rs::NormalizeNormals, normalize);
    Clear(0);
    DrawStrip(strip, fvf);
    const double scale = normalize ? 1 : std::cos(angle);
    EXPECT_TRUE(ColourNear(Pixel(kWidth / 2, kHeight / 2),
                           Argb(255, static_cast<int>(std::lround(0xC0 * scale)),
                                static_cast<int>(std::lround(0x80 * scale)),
                                static_cast<int>(std::lround(0x40 * scale))),
                           3));
  }
}

}  // namespace
}  // namespace vanta::test
