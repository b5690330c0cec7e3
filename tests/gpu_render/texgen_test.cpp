// Generated texture coordinates (TEXCOORDINDEX's high word) and texture transforms with
// COUNTn and PROJECTED, read through a texture whose texels encode their own coordinates (red
// u * 256, green v * 256). Expected coordinates are worked out here from the camera-space point,
// normal and eye under the pixel, as the published definitions give them.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/gpu_render/scene_fixture.h"

namespace vanta::test {
namespace {

struct Vertex {
  float x, y, z, nx, ny, nz, u, v;
};
constexpr std::uint32_t kFvf = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Tex(1);
constexpr double kDepth = 5, kHalf = 1;
const Vec3 kNormal = Normalised({0.3, -0.2, -1});  // every vertex's camera-space normal

using Coordinates = std::array<double, 4>;  // what the stage's texture matrix reads
using Generator = std::function<Coordinates(Vec3 point)>;  // of a camera-space point

// R = 2 (E . N) N - E with E towards the eye.
Vec3 Reflection(Vec3 point, bool localViewer) {
  const Vec3 e = localViewer ? Normalised(point * -1) : Vec3{0, 0, -1};
  return kNormal * (2 * Dot(e, kNormal)) - e;
}
Coordinates SphereMapOf(Vec3 r) {
  const double m = 2 * std::sqrt(r.x * r.x + r.y * r.y + (r.z - 1) * (r.z - 1));
  return {r.x / m + 0.5, 0.5 - r.y / m, 1, 0};
}

struct Case {
  std::string name;
  std::uint32_t index;  // TEXCOORDINDEX
  std::uint32_t flags;  // TEXTURETRANSFORMFLAGS
  gpu::Matrix matrix;
  Generator generated;  // before the matrix
  bool interpolated = false;  // not linear over the quad: compare near its centre only
};

// Rows are what x, y, z and w of the input add to each output (row-vector matrices).
gpu::Matrix Rows(std::array<std::array<float, 4>, 4> rows) {
  gpu::Matrix m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = rows[r][c];
  return m;
}

class TexGenTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    std::vector<std::uint32_t> texels(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) texels[y * 256 + x] = Argb(255, x, y, 0);
    ASSERT_EQ(device->SetTexture(0, MakeTexture(256, 256, texels)), gpu::Result::Ok);
    Set(gpu::rs::Lighting, 0);
    SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
    SetStage(0, gpu::tss::AlphaOp, gpu::top::SelectArg1);
  }

  void DrawQuad() {
    const Vec3 n = NormalToObject(kNormal);
    std::vector<Vertex> strip;
    for (const Vec3& corner : QuadCorners(kDepth, kHalf)) {
      const Vec3 p = ToObject(corner);
      strip.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                       static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z),
                       static_cast<float>(corner.x * 0.2 + 0.5),
                       static_cast<float>(corner.y * -0.2 + 0.5)});
    }
    DrawStrip(strip, kFvf);
  }
};

// The texel colour the coordinates select: the matrix (when a count is set), the count's
// components, the projection.
std::uint32_t Expected(const Case& c, const Coordinates& in) {
  Coordinates out = in;
  const std::uint32_t count = c.flags & 0xFF;
  if (count != 0) {
    out = {};
    for (int col = 0; col < 4; ++col)
      for (int k = 0; k < 4; ++k) out[col] += in[k] * c.matrix.m[k][col];
    for (std::uint32_t i = count; i < 4; ++i) out[i] = 0;
    if (c.flags & gpu::ttff::Projected) {
      const double q = out[count - 1];
      for (double& value : out) value /= q;
    }
  }
  auto texel = [](double t) { return static_cast<int>(std::floor((t - std::floor(t)) * 256)); };
  return Argb(255, texel(out[0]), texel(out[1]), 0);
}

TEST_F(TexGenTest, GeneratedCoordinatesAndTransformsFollowTheirDefinitions) {
  using namespace gpu::tci;
  using namespace gpu::ttff;
  const gpu::Matrix scaleOffset = Rows({{{0.2f, 0, 0, 0}, {0, -0.2f, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f, 0, 0}}});
  const gpu::Matrix normalToUv = Rows({{{0.4f, 0.1f, 0, 0}, {0.1f, -0.4f, 0, 0}, {0.2f, 0.1f, 0, 0}, {0.6f, 0.55f, 0, 0}}});
  // (0.2 x + 0.5 z, -0.2 y + 0.5 z, z): divided by z, the point's projection.
  const gpu::Matrix projective3 = Rows({{{0.8f, 0, 0, 0}, {0, -0.8f, 0, 0}, {0.5f, 0.5f, 1, 0}, {0, 0, 0, 0}}});
  const gpu::Matrix projective4 = Rows({{{0.8f, 0, 0, 0}, {0, -0.8f, 0, 0}, {0.5f, 0.5f, 0, 1}, {0, 0, 0, 0}}});
  auto position = [](Vec3 p) { return Coordinates{p.x, p.y, p.z, 1}; };
  auto passThrough = [](Vec3 p) { return Coordinates{p.x * 0.2 + 0.5, p.y * -0.2 + 0.5, 1, 0}; };
  auto normal = [](Vec3) { return Coordinates{kNormal.x, kNormal.y, kNormal.z, 1}; };
  auto reflection = [](bool local) {
    return [local](Vec3 p) {
      const Vec3 r = Reflection(p, local);
      return Coordinates{r.x, r.y, r.z, 1};
    };
  };
  const std::vector<Case> cases = {
      {"the vertex's set, untransformed", 0, Disable, {}, passThrough},
      {"camera-space position, COUNT2", CameraSpacePosition, Count2, scaleOffset, position},
      {"camera-space position, COUNT1 leaves v at 0", CameraSpacePosition, Count1, scaleOffset,
       position},
      {"camera-space position, COUNT3 | PROJECTED", CameraSpacePosition, Count3 | Projected,
       projective3, position},
      {"camera-space position, COUNT4 | PROJECTED", CameraSpacePosition, Count4 | Projected,
       projective4, position},
      {"camera-space normal, COUNT2", CameraSpaceNormal, Count2, normalToUv, normal},
      {"reflection vector, distant viewer", CameraSpaceReflectionVector, Count2, normalToUv,
       reflection(false)},
      {"reflection vector, local viewer", CameraSpaceReflectionVector, Count2, normalToUv,
       reflection(true), true},
      {"sphere map, distant viewer", SphereMap, Disable, {},
       [](Vec3 p) { return SphereMapOf(Reflection(p, false)); }},
  };
  int worst = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(gpu::rs::LocalViewer, c.interpolated ? 1 : 0);
    SetStage(0, gpu::tss::TexCoordIndex, c.index);
    SetStage(0, gpu::tss::TextureTransformFlags, c.flags);
    ASSERT_EQ(device->SetTransform(gpu::ts::Texture(0), c.matrix), gpu::Result::Ok);
    Clear(0);
    DrawQuad();
    std::vector<std::pair<int, int>> pixels = {{kWidth / 2, kHeight / 2}};
    if (!c.interpolated) pixels.insert(pixels.end(), {{24, 20}, {40, 30}, {30, 15}});
    for (const auto& [x, y] : pixels) {
      // Near the centre, a value that is not linear over the quad is the mean of the corners on
      // the diagonal the two triangles share.
      const Coordinates in = [&] {
        if (!c.interpolated) return c.generated(PointAt(x, y, kDepth));
        const Coordinates a = c.generated({kHalf, kHalf, kDepth}), b = c.generated({-kHalf, -kHalf, kDepth});
        return Coordinates{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2, (a[3] + b[3]) / 2};
      }();
      const std::uint32_t expected = Expected(c, in), actual = Pixel(x, y);
      EXPECT_TRUE(ColourNear(actual, expected, 3)) << "at " << x << ", " << y;
      for (int shift : {0, 8, 16, 24}) {
        worst = std::max(worst, std::abs(Channel(actual, shift) - Channel(expected, shift)));
      }
    }
  }
  std::printf("texture coordinate generation: worst difference %d\n", worst);
}

}  // namespace
}  // namespace vanta::test
