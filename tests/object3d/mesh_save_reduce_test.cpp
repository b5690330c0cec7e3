// Table meshes saved as X files and reduced: a saved mesh loads back with the same triangles
// (and another reader counts them alike); a reduced mesh keeps to the vertex count asked and
// stays closed where its source was.
#include <cmath>
#include <map>
#include <tuple>

#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

using MeshSaveReduceTest = ModelTest;

// Every corner of the locked mesh's triangles in drawing order: position, normal, coordinates
// (eight values a corner).
std::vector<float> Corners() {
  std::vector<float> out;
  const int count = VertexDataIndexCount() ? VertexDataIndexCount() : VertexDataVertexCount();
  for (int i = 0; i < count; ++i) {
    const int v = VertexDataIndexCount() ? IndexData(i) : i;
    out.insert(out.end(), {VertexDataPositionX(v), VertexDataPositionY(v), VertexDataPositionZ(v),
                           VertexDataNormalX(v), VertexDataNormalY(v), VertexDataNormalZ(v),
                           VertexDataU(v), VertexDataV(v)});
  }
  return out;
}

// Whether every edge of the locked mesh's surface is shared by an even number of triangles, with
// vertices at one place (to 1/10 000) counted as one and triangles with two corners at one place
// left out.
bool Closed() {
  std::map<std::tuple<long, long, long>, int> places;
  const auto place = [&](int v) {
    const auto key = std::make_tuple(std::lround(VertexDataPositionX(v) * 1e4f),
                                     std::lround(VertexDataPositionY(v) * 1e4f),
                                     std::lround(VertexDataPositionZ(v) * 1e4f));
    return places.try_emplace(key, int(places.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (int i = 0; i + 2 < VertexDataIndexCount(); i += 3) {
    const int p[3] = {place(IndexData(i)), place(IndexData(i + 1)), place(IndexData(i + 2))};
    if (p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) continue;
    for (int k = 0; k < 3; ++k) ++edges[std::minmax(p[k], p[(k + 1) % 3])];
  }
  for (const auto& [edge, uses] : edges)
    if (uses % 2) return false;
  return !edges.empty();
}

TEST_F(MeshSaveReduceTest, SavedMeshLoadsBackWithTheSameTriangles) {
  const std::string model = kModels + "X/Testwuson.X";
  LoadObject(model.c_str(), 1);
  MakeMeshFromObject(1, 1);
  const std::string path = ::testing::TempDir() + "saved_mesh.x";
  SaveMesh(path.c_str(), 1);
  ASSERT_EQ(Error(), 0);
  LoadMesh(path.c_str(), 2);
  ASSERT_EQ(Error(), 0);
  LockVertexDataForMesh(1);
  const std::vector<float> saved = Corners();
  LockVertexDataForMesh(2);
  const std::vector<float> loaded = Corners();
  ASSERT_EQ(loaded.size(), saved.size());
  int differing = 0;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // Positions and coordinates come back to the bit; normals are normalised again on loading.
    const bool normal = i % 8 >= 3 && i % 8 < 6;
    differing += normal ? std::abs(loaded[i] - saved[i]) > 1e-6f : loaded[i] != saved[i];
  }
  EXPECT_EQ(differing, 0);
  UnlockVertexData();
  EXPECT_EQ(AssimpCount(path, "Faces"), AssimpCount(model, "Faces"));

  SaveMesh((::testing::TempDir() + "no-such-folder/mesh.x").c_str(), 1);
  EXPECT_EQ(Error(), 7003);
  SaveMesh(path.c_str(), 9);
  EXPECT_EQ(Error(), 7003);
}

TEST_F(MeshSaveReduceTest, ReducedMeshKeepsToTheCountAskedAndStaysClosed) {
  MakeObjectSphere(1, 10, 32, 32);
  MakeMeshFromObject(1, 1);
  LockVertexDataForMesh(1);
  const int vertices = VertexDataVertexCount(), indices = VertexDataIndexCount();
  ASSERT_GT(vertices, 400);
  ASSERT_TRUE(Closed());
  UnlockVertexData();

  for (int asked : {400, 120, 40}) {
    SCOPED_TRACE(asked);
    ReduceMesh(1, asked, 2);
    ASSERT_EQ(Error(), 0);
    LockVertexDataForMesh(2);
    EXPECT_LE(VertexDataVertexCount(), asked);
    EXPECT_LT(VertexDataIndexCount(), indices);
    EXPECT_TRUE(Closed());
    float top = -1e9f;
    for (int v = 0; v < VertexDataVertexCount(); ++v) top = std::max(top, VertexDataPositionY(v));
    EXPECT_NEAR(top, 5, 0.5f);  // still the sphere's size
    UnlockVertexData();
  }
  ReduceMesh(1, vertices + 10, 1);  // more than it has, into its own slot: unreduced
  LockVertexDataForMesh(1);
  EXPECT_EQ(VertexDataIndexCount(), indices);
  UnlockVertexData();

  ReduceMesh(9, 10, 2);
  EXPECT_EQ(Error(), 7003);
  ReduceMesh(1, 10, 0);
  EXPECT_EQ(Error(), 7001);
}

}  // namespace
}  // namespace vanta::test
