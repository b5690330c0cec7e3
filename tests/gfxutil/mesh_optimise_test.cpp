// Drawing orders: the faces after cache optimisation are the same faces with a lower average
// cache miss ratio (meshoptimizer's own analyser), subsets stay whole; vertex-fetch order keeps
// the triangles, numbers vertices by first use and drops unused ones.
#include <gtest/gtest.h>

#include <meshoptimizer.h>

#include <algorithm>
#include <random>

#include "platform/gfxutil/mesh_optimise.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

// Faces as index triples rotated to start at the smallest, with their attributes, sorted.
std::vector<std::array<std::uint32_t, 4>> IndexedFaces(const Mesh& mesh) {
  std::vector<std::array<std::uint32_t, 4>> faces;
  for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) {
    std::array<std::uint32_t, 3> c = {mesh.indices[3 * f], mesh.indices[3 * f + 1],
                                      mesh.indices[3 * f + 2]};
    std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
    faces.push_back({c[0], c[1], c[2], mesh.AttributeOf(f)});
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}

float Acmr(const Mesh& mesh) {
  return meshopt_analyzeVertexCache(mesh.indices.data(), mesh.indices.size(), mesh.vertexCount,
                                    16, 0, 0)
      .acmr;
}

// The model's faces in a shuffled order, spread over `subsets` subsets.
Mesh ShuffledWuson(std::uint32_t subsets) {
  Mesh mesh = LoadModel(ModelPath("OFF/Wuson.off"), Layout(18)).mesh;
  std::vector<std::uint32_t> order(mesh.FaceCount());
  for (std::uint32_t f = 0; f < order.size(); ++f) order[f] = f;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<std::uint32_t> indices;
  for (const std::uint32_t f : order)
    indices.insert(indices.end(), mesh.indices.begin() + 3 * f, mesh.indices.begin() + 3 * f + 3);
  mesh.indices = std::move(indices);
  if (subsets > 1) {
    mesh.attributes.resize(mesh.FaceCount());
    for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) mesh.attributes[f] = (f * 7) % subsets;
  }
  return mesh;
}

// Shuffled, the model misses the cache about three times a face. Optimised whole it comes near
// the 0.5 - 1 that meshes of this kind reach; split into scattered subsets, each subset can only
// reuse its own vertices.
TEST(MeshOptimise, CacheOrderDrawsTheSameFacesWithFewerMisses) {
  const std::pair<std::uint32_t, float> cases[] = {{1, 0.8f}, {4, 2.0f}};
  for (const auto& [subsets, acmr] : cases) {
    SCOPED_TRACE(subsets);
    const Mesh shuffled = ShuffledWuson(subsets);
    Mesh mesh = shuffled;
    ASSERT_EQ(gfxutil::OptimiseVertexCache(mesh), gpu::Result::Ok);
    EXPECT_EQ(IndexedFaces(mesh), IndexedFaces(shuffled));
    EXPECT_TRUE(std::is_sorted(mesh.attributes.begin(), mesh.attributes.end()));
    EXPECT_EQ(mesh.vertices, shuffled.vertices);
    EXPECT_GT(Acmr(shuffled), 2.9f);
    EXPECT_LT(Acmr(mesh), acmr);
  }
}

TEST(MeshOptimise, FetchOrderNumbersVerticesByFirstUse) {
  Mesh shuffled = ShuffledWuson(4);
  // One vertex no face uses, in the middle.
  shuffled.vertices.insert(shuffled.vertices.begin() + 100 * shuffled.stride, shuffled.stride, 0);
  ++shuffled.vertexCount;
  for (std::uint32_t& index : shuffled.indices) index += index >= 100 ? 1 : 0;
  Mesh mesh = shuffled;
  std::vector<std::uint32_t> remap;
  ASSERT_EQ(gfxutil::OptimiseVertexFetch(mesh, &remap), gpu::Result::Ok);
  EXPECT_EQ(mesh.vertexCount, shuffled.vertexCount - 1);
  EXPECT_EQ(remap[100], gfxutil::kDropped);
  EXPECT_EQ(Triangles(mesh), Triangles(shuffled));
  EXPECT_EQ(mesh.attributes, shuffled.attributes);
  std::uint32_t next = 0;
  for (const std::uint32_t index : mesh.indices) {
    ASSERT_LE(index, next);
    if (index == next) ++next;
  }
  EXPECT_EQ(next, mesh.vertexCount);
  const auto overfetch = [](const Mesh& m) {
    return meshopt_analyzeVertexFetch(m.indices.data(), m.indices.size(), m.vertexCount, m.stride)
        .overfetch;
  };
  EXPECT_LT(overfetch(mesh), overfetch(shuffled));
}

}  // namespace
}  // namespace vanta::test
