// Level surfaces built by hand: a curved patch tessellated onto its Bézier surface, face groups
// by texture and lightmap, lightmap texels brightened, and tcMod motion as a texture matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/level_mesh.h"
#include "engine/world/patch_mesh.h"
#include "engine/world/texture_cache.h"
#include "engine/world/texture_motion.h"

namespace vanta::test {
namespace {

using namespace world;

// A 3 x 3 patch over x, y ∈ [0, 256] whose middle row bulges up by `bulge` (level units).
std::vector<BspVertex> Arch(float bulge) {
  std::vector<BspVertex> controls(9);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      BspVertex& v = controls[static_cast<std::size_t>(j * 3 + i)];
      v.position = {128.0f * i, 128.0f * j, i == 1 ? bulge : 0};
      v.normal = {0, 0, 1};
      v.surface = {0.5f * i, 0.5f * j};
    }
  return controls;
}

TEST(LevelGeometryTest, PatchesFollowTheirCurveAndFaceTheirNormal) {
  const auto flat = Arch(0), curved = Arch(200);
  EXPECT_EQ(PatchSteps(flat, 3, 3), kMinPatchSteps);
  const int steps = PatchSteps(curved, 3, 3);
  EXPECT_GT(steps, kMinPatchSteps);
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  TessellatePatch(curved, 3, 3, steps, vertices, indices);
  ASSERT_EQ(vertices.size(), static_cast<std::size_t>((steps + 1) * (steps + 1)));
  EXPECT_EQ(indices.size(), static_cast<std::size_t>(steps * steps * 6));
  // The curve's middle is half the bulge up (engine y is the level's z), scaled to engine units.
  const WorldVertex& middle = vertices[static_cast<std::size_t>(steps / 2 * (steps + 1) + steps / 2)];
  EXPECT_NEAR(middle.position[1], 100 * kLevelScale, 1e-4f);
  EXPECT_NEAR(middle.surface[0], 0.5f, 1e-6f);
  // Wound as level polygons are: (b − a) × (c − a) points away from the normal, in level axes.
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    const float* a = vertices[indices[t]].position;
    const float* b = vertices[indices[t + 1]].position;
    const float* c = vertices[indices[t + 2]].position;
    // Engine axes exchange y and z, which turns the cross product over: here it must agree.
    const float ux = b[0] - a[0], uz = b[2] - a[2], vx = c[0] - a[0], vz = c[2] - a[2];
    EXPECT_GT(uz * vx - ux * vz, 0) << "triangle " << t / 3;
  }
}

TEST(LevelGeometryTest, FacesGroupByTextureThenLightmap) {
  BspLevel level;
  level.textures = {{"a", 0, 1}, {"b", 0, 1}};
  level.vertices.resize(3);
  level.meshVertices = {0, 1, 2};
  const auto face = [](std::int32_t texture, std::int32_t lightmap) {
    BspFace f;
    f.texture = texture;
    f.type = BspFaceType::Polygon;
    f.vertexCount = 3;
    f.meshVertexCount = 3;
    f.lightmap = lightmap;
    return f;
  };
  level.faces = {face(1, 0), face(0, 1), face(1, 0), face(0, 0), face(0, 1)};
  const LevelMesh mesh = BuildLevelMesh(level, {{5, -1}, {2, -1}});
  ASSERT_EQ(mesh.groups.size(), 3u);
  EXPECT_EQ(mesh.groups[0].faces, (std::vector<std::uint32_t>{0, 2}));  // key 2, lightmap 0
  EXPECT_EQ(mesh.groups[1].faces, (std::vector<std::uint32_t>{3}));     // key 5, lightmap 0
  EXPECT_EQ(mesh.groups[2].faces, (std::vector<std::uint32_t>{1, 4}));  // key 5, lightmap 1
  EXPECT_EQ(mesh.groups[2].indexCount, 6u);
}

TEST(LevelGeometryTest, LightmapsBrightenKeepingTheirHue) {
  const std::uint8_t dim[3] = {40, 20, 0}, bright[3] = {200, 100, 50};
  std::uint8_t out[3];
  BrightenTexel(dim, out);
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[1], 50);
  BrightenTexel(bright, out);  // 500, 250, 125 scaled back so the largest is full
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(out[1], 127);
  EXPECT_EQ(out[2], 63);
}

TEST(LevelGeometryTest, TextureMotionScrollsScalesAndTurns) {
  const auto apply = [](const gpu::Matrix& m, float u, float v) {
    return std::pair(u * m.m[0][0] + v * m.m[1][0] + m.m[2][0], u * m.m[0][1] + v * m.m[1][1] + m.m[2][1]);
  };
  const auto [su, sv] = apply(TextureMotion({{TcModKind::Scroll, 0.25f, -0.5f}, {TcModKind::Scale, 2, 3}}, 1), 0.1f, 0.1f);
  EXPECT_NEAR(su, (0.1f + 0.25f) * 2, 1e-5f);
  EXPECT_NEAR(sv, (0.1f + 0.5f) * 3, 1e-5f);  // −0.5 a second: 0.5 once the whole turn is dropped
  // A quarter turn a second for one second about the centre: the centre stays, a corner moves.
  const gpu::Matrix turn = TextureMotion({{TcModKind::Rotate, 90, 0}}, 1);
  const auto [cu, cv] = apply(turn, 0.5f, 0.5f);
  EXPECT_NEAR(cu, 0.5f, 1e-5f);
  EXPECT_NEAR(cv, 0.5f, 1e-5f);
  const auto [ru, rv] = apply(turn, 1, 0.5f);
  EXPECT_NEAR(std::hypot(ru - 0.5f, rv - 0.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(ru, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace vanta::test
