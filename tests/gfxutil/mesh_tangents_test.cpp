// Tangent frames follow the texture: tangents along growing u, binormals along growing v, both
// unit and orthogonal to the normal; vertices split where the mapping is mirrored, wraps around a
// seam or folds past the crease angle, and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfxutil/mesh_normals.h"
#include "platform/gfxutil/mesh_tangents.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

struct Frame {
  Float3 normal, tangent, binormal;
};

Frame FrameOf(const Mesh& mesh, std::uint32_t v) {
  return {gfxutil::ReadFloat3(mesh, mesh.layout.normal, v),
          gfxutil::ReadFloat3(mesh, mesh.layout.tangent, v),
          gfxutil::ReadFloat3(mesh, mesh.layout.binormal, v)};
}

// Unit tangent and binormal, both orthogonal to the (unit) normal.
void ExpectOrthonormal(const Mesh& mesh) {
  for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
    const Frame f = FrameOf(mesh, v);
    EXPECT_NEAR(gfxutil::Length(f.tangent), 1, 1e-5f) << v;
    EXPECT_NEAR(gfxutil::Length(f.binormal), 1, 1e-5f) << v;
    EXPECT_NEAR(gfxutil::Dot(f.tangent, gfxutil::Normalised(f.normal)), 0, 1e-5f) << v;
    EXPECT_NEAR(gfxutil::Dot(f.binormal, gfxutil::Normalised(f.normal)), 0, 1e-5f) << v;
  }
}

// The faces' corners that name vertex v.
std::vector<std::uint32_t> FacesOf(const Mesh& mesh, std::uint32_t v) {
  std::vector<std::uint32_t> faces;
  for (std::uint32_t c = 0; c < mesh.indices.size(); ++c)
    if (mesh.indices[c] == v) faces.push_back(c / 3);
  return faces;
}

TEST(MeshTangents, FollowTheTextureOnAFlatGrid) {
  Mesh grid = Grid(TangentLayout(), 3, 2);
  const std::uint32_t vertices = grid.vertexCount;
  ASSERT_EQ(gfxutil::ComputeTangentFrames(grid, gfxutil::kDefaultCreaseAngle), gpu::Result::Ok);
  EXPECT_EQ(grid.vertexCount, vertices);
  ExpectOrthonormal(grid);
  for (std::uint32_t v = 0; v < grid.vertexCount; ++v) {
    EXPECT_LT(Degrees(FrameOf(grid, v).tangent, {1, 0, 0}), 1e-3f) << v;
    EXPECT_LT(Degrees(FrameOf(grid, v).binormal, {0, -1, 0}), 1e-3f) << v;
  }
}

// Two quads side by side sharing their middle column; the right one shows the texture mirrored
// (u runs back from 1 to 0). Four-float tangents carry the handedness in w.
TEST(MeshTangents, SplitWhereTheTextureIsMirrored) {
  // Even a crease angle of 180 degrees lets no vertex serve both hands.
  for (const float creaseAngle : {gfxutil::kDefaultCreaseAngle, std::numbers::pi_v<float>}) {
    SCOPED_TRACE(creaseAngle);
    const gfxutil::VertexLayout layout = TangentLayout(gpu::decltype_::Float4);
    Mesh mesh = Grid(layout, 2, 1);  // vertices 0 1 2 on top, 3 4 5 below
    SetTexCoords(mesh, {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {0, 1}});
    std::vector<std::uint32_t> sources;
    ASSERT_EQ(gfxutil::ComputeTangentFrames(mesh, creaseAngle, &sources), gpu::Result::Ok);
    ASSERT_EQ(mesh.vertexCount, 8u);
    EXPECT_EQ(sources, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 1, 4}));
    ExpectOrthonormal(mesh);
    for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) {
      const bool right = f >= 2;  // the grid's faces go quad by quad
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t v = mesh.indices[3 * f + k];
        const Frame frame = FrameOf(mesh, v);
        EXPECT_LT(Degrees(frame.tangent, {right ? -1.0f : 1.0f, 0, 0}), 1e-3f) << f;
        EXPECT_LT(Degrees(frame.binormal, {0, -1, 0}), 1e-3f) << f;
        EXPECT_EQ(gfxutil::ReadComponent(mesh, layout.tangent, v)[3], right ? -1.0f : 1.0f) << f;
      }
    }
  }
}

// Two quads joined along a column where u keeps growing, the second turned about the shared
// edge: its tangent turns with it, and the shared vertices split once the turn passes the
// crease angle.
TEST(MeshTangents, SplitWhereTheMappingFoldsPastTheCreaseAngle) {
  struct Case {
    float foldDegrees, creaseAngle;
    std::uint32_t vertices;
  };
  const Case cases[] = {{30, gfxutil::kDefaultCreaseAngle, 6},
                        {90, gfxutil::kDefaultCreaseAngle, 8},
                        {90, 2.1f, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foldDegrees);
    Mesh mesh = Grid(TangentLayout(), 2, 1);
    const float fold = c.foldDegrees * static_cast<float>(std::numbers::pi / 180);
    for (const std::uint32_t v : {2u, 5u}) {
      const Float3 p = gfxutil::ReadFloat3(mesh, mesh.layout.position, v);
      gfxutil::WriteFloat3(mesh, mesh.layout.position, v, {1 + std::cos(fold), p.y, -std::sin(fold)});
    }
    ASSERT_EQ(gfxutil::ComputeNormals(mesh), gpu::Result::Ok);
    ASSERT_EQ(gfxutil::ComputeTangentFrames(mesh, c.creaseAngle), gpu::Result::Ok);
    EXPECT_EQ(mesh.vertexCount, c.vertices);
    ExpectOrthonormal(mesh);
  }
}

// Tangents point east (growing u), binormals south (growing v).
void ExpectEastAndSouth(const Mesh& sphere, std::uint32_t v, float toleranceDegrees) {
  const Float3 p = gfxutil::ReadFloat3(sphere, sphere.layout.position, v);
  const Float3 east = gfxutil::Normalised({-p.z, 0, p.x});
  const Float3 south = gfxutil::Cross(p, east);  // the normal × east
  EXPECT_LT(Degrees(FrameOf(sphere, v).tangent, east), toleranceDegrees) << v;
  EXPECT_LT(Degrees(FrameOf(sphere, v).binormal, south), toleranceDegrees) << v;
}

TEST(MeshTangents, SphereSeams) {
  constexpr int kRings = 24, kSegments = 48;
  // With its own column at u = 1 the seam is already split: nothing changes but the frames.
  Mesh apart = Sphere(TangentLayout(), kRings, kSegments, true);
  const std::uint32_t vertices = apart.vertexCount;
  ASSERT_EQ(gfxutil::ComputeTangentFrames(apart, gfxutil::kDefaultCreaseAngle), gpu::Result::Ok);
  EXPECT_EQ(apart.vertexCount, vertices);
  ExpectOrthonormal(apart);
  for (std::uint32_t v = 0; v < apart.vertexCount; ++v) {
    const float y = gfxutil::ReadFloat3(apart, apart.layout.position, v).y;
    if (std::fabs(y) < 0.99f) ExpectEastAndSouth(apart, v, 5);
  }

  // Closing on the u = 0 column, the last segment's faces see u run back from 47/48 to 0: a
  // mirrored strip. The columns on both sides of it split between the poles, and every other
  // face keeps east and south.
  Mesh shared = Sphere(TangentLayout(), kRings, kSegments, false);
  const std::uint32_t sharedVertices = shared.vertexCount;
  ASSERT_EQ(gfxutil::ComputeTangentFrames(shared, gfxutil::kDefaultCreaseAngle), gpu::Result::Ok);
  EXPECT_EQ(shared.vertexCount, sharedVertices + 2 * (kRings - 1));
  ExpectOrthonormal(shared);
  for (std::uint32_t f = 0; f < shared.FaceCount(); ++f) {
    const std::uint32_t* corner = &shared.indices[3 * f];
    const bool wrapped = std::any_of(corner, corner + 3, [&](std::uint32_t v) {
      return v >= sharedVertices ||
             gfxutil::ReadComponent(shared, shared.layout.texCoords[0], v)[0] > 0.97f;
    });
    if (wrapped) continue;
    for (int k = 0; k < 3; ++k) {
      const float y = gfxutil::ReadFloat3(shared, shared.layout.position, corner[k]).y;
      if (std::fabs(y) < 0.99f) ExpectEastAndSouth(shared, corner[k], 5);
    }
  }
  EXPECT_EQ(FacesOf(shared, sharedVertices).size(), 3u);  // a split seam vertex's own faces
}

// Wuson from its X file, with the file's normals and texture coordinates, against the other
// library's tangents and bitangents of the same vertices. It smooths across vertices at one
// position and keeps no crease angle, so seams and folds differ; most vertices agree closely.
TEST(MeshTangents, AgreeWithAnotherLibraryOnARealModel) {
  Model model = LoadModel(ModelPath("X/Testwuson.X"), TangentLayout(), true);
  ASSERT_EQ(model.tangents.size(), model.mesh.vertexCount);
  const std::uint32_t vertices = model.mesh.vertexCount;
  std::vector<std::uint32_t> sources;
  ASSERT_EQ(gfxutil::ComputeTangentFrames(model.mesh, gfxutil::kDefaultCreaseAngle, &sources),
            gpu::Result::Ok);
  EXPECT_LT(model.mesh.vertexCount, vertices * 11 / 10);
  ExpectOrthonormal(model.mesh);
  std::vector<float> tangentDegrees, binormalDegrees;
  for (std::uint32_t v = 0; v < model.mesh.vertexCount; ++v) {
    const Frame frame = FrameOf(model.mesh, v);
    tangentDegrees.push_back(Degrees(frame.tangent, model.tangents[sources[v]]));
    // The other library's bitangent is the raw direction of growing v, which need not be
    // orthogonal to the tangent on a skewed mapping: compare its part across the tangent.
    const Float3 n = gfxutil::Normalised(frame.normal), b = model.bitangents[sources[v]];
    const Float3 across = b - n * gfxutil::Dot(n, b) - frame.tangent * gfxutil::Dot(frame.tangent, b);
    binormalDegrees.push_back(Degrees(frame.binormal, across));
  }
  std::sort(tangentDegrees.begin(), tangentDegrees.end());
  EXPECT_LT(tangentDegrees[tangentDegrees.size() / 2], 1.0f);
  EXPECT_LT(tangentDegrees[tangentDegrees.size() * 9 / 10], 10.0f);
  // Handedness agrees but for a few vertices where mirrored faces meet.
  std::sort(binormalDegrees.begin(), binormalDegrees.end());
  EXPECT_LT(binormalDegrees[binormalDegrees.size() * 97 / 100], 1.0f);
}

}  // namespace
}  // namespace vanta::test
