// Normals computed from the faces point out of front faces, are unit length, weigh each face by
// its angle at the vertex, keep hard edges where the indices keep vertices apart, and agree with
// another library's smooth normals on a real model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gfxutil/mesh_normals.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

Float3 NormalOf(const Mesh& mesh, std::uint32_t v) {
  return gfxutil::ReadFloat3(mesh, mesh.layout.normal, v);
}

void ZeroNormals(Mesh& mesh) {
  for (std::uint32_t v = 0; v < mesh.vertexCount; ++v)
    gfxutil::WriteFloat3(mesh, mesh.layout.normal, v, {});
}

TEST(MeshNormals, PointOutOfShapesWithTheExpectedDirections) {
  const auto sign = [](float a) { return a > 0 ? 1.0f : -1.0f; };
  struct Case {
    const char* name;
    Mesh mesh;
    std::function<Float3(Float3 position, Float3 given)> expected;
    float toleranceDegrees;
  };
  // A shared cube corner meets each side's two triangles with 90 degrees in all, whichever
  // diagonal splits the side, so angle weighting gives exactly the diagonal direction there.
  Case cases[] = {
      {"cube with shared corners", Cube(18, true),
       [&](Float3 p, Float3) { return gfxutil::Normalised({sign(p.x), sign(p.y), sign(p.z)}); },
       1e-4f},
      {"cube with separate corners keeps hard edges", Cube(18, false),
       [](Float3, Float3 given) { return given; }, 1e-4f},
      // Closed at its seam, so no column of vertices is cut off from its neighbours; each pole
      // vertex belongs to one face, whose normal leans 5.6 degrees off the axis.
      {"sphere", Sphere(Layout(274), 16, 24, false),
       [](Float3 p, Float3) { return p; }, 6.0f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh given = c.mesh;
    ZeroNormals(c.mesh);
    ASSERT_EQ(gfxutil::ComputeNormals(c.mesh), gpu::Result::Ok);
    for (std::uint32_t v = 0; v < c.mesh.vertexCount; ++v) {
      if (std::count(c.mesh.indices.begin(), c.mesh.indices.end(), v) == 0) continue;
      const Float3 p = gfxutil::ReadFloat3(c.mesh, c.mesh.layout.position, v);
      const Float3 n = NormalOf(c.mesh, v);
      EXPECT_NEAR(gfxutil::Length(n), 1.0f, 1e-5f) << v;
      EXPECT_GT(gfxutil::Dot(n, p), 0) << "vertex " << v << " points inwards";
      EXPECT_LT(Degrees(n, c.expected(p, NormalOf(given, v))), c.toleranceDegrees) << v;
    }
  }
}

TEST(MeshNormals, FacesWithoutAreaAddNothing) {
  Mesh mesh = Cube(18, true);
  const Mesh plain = [&] {
    Mesh copy = mesh;
    EXPECT_EQ(gfxutil::ComputeNormals(copy), gpu::Result::Ok);
    return copy;
  }();
  // Three more vertices on one line, a face over them, and faces naming a cube corner twice.
  mesh.vertexCount += 3;
  mesh.vertices.resize(std::size_t{mesh.vertexCount} * mesh.stride);
  for (std::uint32_t k = 0; k < 3; ++k)
    gfxutil::WriteFloat3(mesh, mesh.layout.position, 8 + k, {static_cast<float>(k), 2, 2});
  mesh.indices.insert(mesh.indices.end(), {8, 9, 10, 0, 0, 7, 3, 5, 3});
  ASSERT_EQ(gfxutil::ComputeNormals(mesh), gpu::Result::Ok);
  for (std::uint32_t v = 0; v < 8; ++v) EXPECT_EQ(NormalOf(mesh, v), NormalOf(plain, v)) << v;
  for (std::uint32_t v = 8; v < 11; ++v) EXPECT_EQ(NormalOf(mesh, v), Float3{}) << v;
}

// Wuson from the OBJ file, whose normals the modelling program wrote: each the plain mean of
// its faces' normals. We weigh faces by their angle at the vertex, so the two differ a little
// on uneven fans and agree elsewhere; none points to the other side.
TEST(MeshNormals, AgreeWithAModellingProgramOnARealModel) {
  Model model = LoadModel(ModelPath("OBJ/WusonOBJ.obj"), Layout(18));
  ASSERT_EQ(model.normals.size(), model.mesh.vertexCount);
  ZeroNormals(model.mesh);
  ASSERT_EQ(gfxutil::ComputeNormals(model.mesh), gpu::Result::Ok);
  std::vector<float> degrees;
  for (std::uint32_t v = 0; v < model.mesh.vertexCount; ++v)
    degrees.push_back(Degrees(NormalOf(model.mesh, v), model.normals[v]));
  std::sort(degrees.begin(), degrees.end());
  EXPECT_LT(degrees[degrees.size() / 2], 3.0f);         // median
  EXPECT_LT(degrees[degrees.size() * 95 / 100], 12.0f);  // 95th percentile
  EXPECT_LT(degrees.back(), 90.0f);
}

}  // namespace
}  // namespace vanta::test
