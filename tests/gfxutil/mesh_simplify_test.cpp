// Simplification reaches the asked count (or the smallest mesh it can make), keeps the model's
// extent, uses every vertex it keeps, leaves locked borders where they are and keeps subsets
// apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/gfxutil/mesh_bounds.h"
#include "platform/gfxutil/mesh_simplify.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

using gfxutil::SimplifyBy;

bool EveryVertexUsed(const Mesh& mesh) {
  std::vector<bool> used(mesh.vertexCount, false);
  for (const std::uint32_t v : mesh.indices) used[v] = true;
  return std::all_of(used.begin(), used.end(), [](bool u) { return u; });
}

float BoxDistance(const gfxutil::BoundingBox& a, const gfxutil::BoundingBox& b) {
  return std::max(gfxutil::Length(a.min - b.min), gfxutil::Length(a.max - b.max));
}

TEST(MeshSimplify, ReachesTheTargetAndKeepsTheExtent) {
  const Mesh wuson = LoadModel(ModelPath("OFF/Wuson.off"), Layout(18)).mesh;
  gfxutil::BoundingBox box;
  ASSERT_EQ(gfxutil::ComputeBoundingBox(wuson, box), gpu::Result::Ok);
  const float diagonal = gfxutil::Length(box.max - box.min);
  Mesh smallest;
  ASSERT_EQ(gfxutil::Simplify(wuson, {0, SimplifyBy::Face, false}, smallest), gpu::Result::Ok);
  EXPECT_LT(smallest.FaceCount(), 50u);
  struct Case {
    std::uint32_t target;
    SimplifyBy by;
    std::uint32_t lowest;  // the result's count lies in [lowest, target]
    float boxTolerance;    // as a share of the model's diagonal
  };
  const Case cases[] = {
      {1500, SimplifyBy::Vertex, 1450, 0.002f}, {300, SimplifyBy::Vertex, 285, 0.03f},
      {2000, SimplifyBy::Face, 1950, 0.002f},   {200, SimplifyBy::Face, 180, 0.03f},
      {100000, SimplifyBy::Vertex, wuson.vertexCount, 0}, {5000, SimplifyBy::Face, wuson.FaceCount(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << (c.by == SimplifyBy::Vertex ? " vertices" : " faces"));
    Mesh reduced;
    ASSERT_EQ(gfxutil::Simplify(wuson, {c.target, c.by, false}, reduced), gpu::Result::Ok);
    const std::uint32_t count = c.by == SimplifyBy::Vertex ? reduced.vertexCount : reduced.FaceCount();
    EXPECT_LE(count, c.target);
    EXPECT_GE(count, c.lowest);
    EXPECT_TRUE(EveryVertexUsed(reduced));
    gfxutil::BoundingBox reducedBox;
    ASSERT_EQ(gfxutil::ComputeBoundingBox(reduced, reducedBox), gpu::Result::Ok);
    EXPECT_LE(BoxDistance(reducedBox, box), c.boxTolerance * diagonal);
  }
  // Below what the simplifier reaches, the smallest mesh it makes.
  Mesh floor;
  ASSERT_EQ(gfxutil::Simplify(wuson, {1, SimplifyBy::Vertex, false}, floor), gpu::Result::Ok);
  EXPECT_EQ(floor.vertexCount, smallest.vertexCount);
}

std::set<std::array<float, 3>> PositionSet(const Mesh& mesh) {
  std::set<std::array<float, 3>> positions;
  for (const Float3& p : gfxutil::Positions(mesh)) positions.insert({p.x, p.y, p.z});
  return positions;
}

TEST(MeshSimplify, LockedBordersStayWhereTheyAre) {
  const Mesh grid = Grid(Layout(274), 12, 12);  // flat: everything inside may go
  std::set<std::array<float, 3>> border;
  for (const auto& p : PositionSet(grid))
    if (p[0] == 0 || p[0] == 12 || p[1] == 0 || p[1] == -12) border.insert(p);
  Mesh free, locked;
  ASSERT_EQ(gfxutil::Simplify(grid, {4, SimplifyBy::Vertex, false}, free), gpu::Result::Ok);
  ASSERT_EQ(gfxutil::Simplify(grid, {4, SimplifyBy::Vertex, true}, locked), gpu::Result::Ok);
  EXPECT_LE(free.vertexCount, 4u);
  const auto kept = PositionSet(locked);
  EXPECT_TRUE(std::includes(kept.begin(), kept.end(), border.begin(), border.end()));
  EXPECT_EQ(locked.vertexCount, border.size());  // nothing else is needed to cover the square
}

TEST(MeshSimplify, SubsetsStayApart) {
  Mesh grid = Grid(Layout(274), 12, 12);
  // Left half subset 3, right half subset 5 (faces go row by row, quad by quad).
  for (std::uint32_t f = 0; f < grid.FaceCount(); ++f) grid.attributes.push_back((f / 2) % 12 < 6 ? 3 : 5);
  // Each half keeps its outline (36 vertices each, 13 of them shared), so the floor is 59.
  Mesh reduced, floor;
  ASSERT_EQ(gfxutil::Simplify(grid, {70, SimplifyBy::Vertex, false}, reduced), gpu::Result::Ok);
  ASSERT_EQ(gfxutil::Simplify(grid, {1, SimplifyBy::Vertex, false}, floor), gpu::Result::Ok);
  EXPECT_EQ(floor.vertexCount, 59u);
  ASSERT_EQ(reduced.attributes.size(), reduced.FaceCount());
  EXPECT_LE(reduced.vertexCount, 70u);
  EXPECT_GE(reduced.vertexCount, 59u);
  std::set<std::uint32_t> subsets;
  for (std::uint32_t f = 0; f < reduced.FaceCount(); ++f) {
    float x = 0;
    for (int k = 0; k < 3; ++k) x += gfxutil::ReadFloat3(reduced, reduced.layout.position, reduced.indices[3 * f + k]).x;
    EXPECT_EQ(reduced.attributes[f], x / 3 < 6 ? 3u : 5u) << f;
    subsets.insert(reduced.attributes[f]);
  }
  EXPECT_EQ(subsets, (std::set<std::uint32_t>{3, 5}));
}

}  // namespace
}  // namespace vanta::test
