// Welding merges exactly the vertices that are equal within the epsilons and draws the same
// triangles afterwards; cleaning then removes the faces whose corners merged.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gfxutil/mesh_clean.h"
#include "platform/gfxutil/mesh_weld.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

// Every face with its own three vertices: the grid's faces, unindexed and then numbered.
Mesh Unshared(const Mesh& mesh) {
  Mesh out = MakeMesh(mesh.layout, static_cast<std::uint32_t>(mesh.indices.size()), {});
  for (std::uint32_t c = 0; c < mesh.indices.size(); ++c) {
    std::copy_n(mesh.Vertex(mesh.indices[c]), mesh.stride, out.Vertex(c));
    out.indices.push_back(c);
  }
  return out;
}

TEST(MeshWeld, MergesExactlyTheVerticesEqualWithinTheEpsilons) {
  gfxutil::WeldEpsilons loose;
  loose.normal = 2;
  loose.texCoords[0] = 1;
  gfxutil::WeldEpsilons near;
  near.position = 1e-4f;
  // The grid's vertex copies nudged along x, each by its own multiple of 1e-6 (under 1e-4).
  const auto nudged = [] {
    Mesh mesh = Unshared(Grid(Layout(274), 4, 3));
    for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
      Float3 p = gfxutil::ReadFloat3(mesh, mesh.layout.position, v);
      p.x += 1e-6f * static_cast<float>(v);
      gfxutil::WriteFloat3(mesh, mesh.layout.position, v, p);
    }
    return mesh;
  };
  // Two coincident vertices whose colours differ by one step of 255.
  const auto colours = [] {
    Mesh mesh = MakeMesh(gpu::fvf::XYZ | gpu::fvf::Diffuse, 4, {0, 1, 2, 3, 2, 1});
    SetPositions(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    for (std::uint32_t v = 0; v < 4; ++v)
      gfxutil::WriteComponent(mesh, mesh.layout.diffuse, v, {0.4f, 0.4f, v == 3 ? 0.4f + 1 / 255.0f : 0.4f, 1});
    return mesh;
  };
  gfxutil::WeldEpsilons colourStep;
  colourStep.diffuse = 1.5f / 255;
  struct Case {
    const char* name;
    std::function<Mesh()> make;
    gfxutil::WeldEpsilons epsilons;
    std::uint32_t vertices;
  };
  const Case cases[] = {
      {"separate cube corners differ in normal and texture", [] { return Cube(274, false); }, {}, 24},
      {"separate cube corners of positions only", [] { return Cube(kFvfPosition, false); }, {}, 8},
      {"normal and texture epsilons wide enough", [] { return Cube(274, false); }, loose, 8},
      {"a grid with a copy of each vertex per face", [] { return Unshared(Grid(Layout(274), 4, 3)); }, {}, 20},
      {"nudged positions, exact", nudged, {}, 72},
      {"nudged positions within the position epsilon", nudged, near, 20},
      {"colours one step apart, exact", colours, {}, 4},
      {"colours one step apart within the colour epsilon", colours, colourStep, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh before = c.make();
    Mesh mesh = before;
    std::vector<std::uint32_t> remap;
    ASSERT_EQ(gfxutil::WeldVertices(mesh, c.epsilons, &remap), gpu::Result::Ok);
    EXPECT_EQ(mesh.vertexCount, c.vertices);
    EXPECT_EQ(mesh.FaceCount(), before.FaceCount());
    // Each old vertex lands on a kept vertex at its position (within the epsilon), and every face
    // names the new numbers of its old corners.
    for (std::uint32_t v = 0; v < before.vertexCount; ++v) {
      ASSERT_LT(remap[v], mesh.vertexCount);
      const Float3 was = gfxutil::ReadFloat3(before, before.layout.position, v);
      const Float3 is = gfxutil::ReadFloat3(mesh, mesh.layout.position, remap[v]);
      EXPECT_LE(gfxutil::Length(was - is), 2 * c.epsilons.position) << v;
    }
    for (std::uint32_t i = 0; i < mesh.indices.size(); ++i)
      EXPECT_EQ(mesh.indices[i], remap[before.indices[i]]);
    if (c.epsilons.position == 0) {
      EXPECT_EQ(Triangles(mesh), Triangles(before));
    }
  }
}

TEST(MeshWeld, CleaningRemovesTheFacesWhoseCornersMerged) {
  // A quad, and a sliver whose last corner is a copy of its first.
  Mesh mesh = MakeMesh(kFvfPosition, 5, {0, 1, 2, 2, 1, 3, 0, 3, 4});
  SetPositions(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}});
  mesh.attributes = {7, 8, 9};
  EXPECT_EQ(gfxutil::ValidateMesh(mesh), gpu::Result::Ok);
  ASSERT_EQ(gfxutil::WeldVertices(mesh, {}), gpu::Result::Ok);
  EXPECT_EQ(mesh.vertexCount, 4u);
  EXPECT_EQ(gfxutil::CountDegenerateFaces(mesh), 1u);
  EXPECT_EQ(gfxutil::ValidateMesh(mesh), gpu::Result::InvalidCall);
  std::uint32_t removed = 0;
  ASSERT_EQ(gfxutil::CleanMesh(mesh, &removed), gpu::Result::Ok);
  EXPECT_EQ(removed, 1u);
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(mesh.attributes, (std::vector<std::uint32_t>{7, 8}));
  EXPECT_EQ(gfxutil::ValidateMesh(mesh), gpu::Result::Ok);
}

}  // namespace
}  // namespace vanta::test
