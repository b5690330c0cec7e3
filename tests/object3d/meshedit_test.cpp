// The mesh table and the vertex-data editor: meshes loaded from X files written by another
// program, made from objects and made unindexed; vertices edited through the lock and shown on
// llvmpipe after unlocking; indices keeping all 32 bits; geometry appended and removed.
#include "engine/object3d/build.h"
#include "engine/object3d/mesh.h"
#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

using MeshEditTest = ModelTest;

const std::string kCube = kModels + "X/test_cube_text.x";

std::vector<int> Indices() {
  std::vector<int> list;
  for (int i = 0; i < VertexDataIndexCount(); ++i) list.push_back(IndexData(i));
  return list;
}

TEST_F(MeshEditTest, EditedVerticesShowOnScreenAfterUnlock) {
  MakeObjectPlaneUnrotated(1, 2, 2);
  PositionObject(1, 0, 0, 3);
  Draw(1, gpu::cull::None);
  const Picture before = Look();
  ASSERT_GT(before.covered, 1000);
  LockVertexDataForLimb(1, 0);
  for (int v = 0; v < VertexDataVertexCount(); ++v)
    SetVertexDataPosition(v, VertexDataPositionX(v) - 3, VertexDataPositionY(v),
                          VertexDataPositionZ(v));
  UnlockVertexData();
  EXPECT_TRUE(object3d::ObjectAt(1)->meshList[0]->verticesDirty);
  Draw(1, gpu::cull::None);
  const Picture after = Look();
  // The same square, moved left out of its place (edges may round to other pixels).
  EXPECT_NEAR(after.covered, before.covered, before.covered / 100);
  int overlap = 0;
  for (std::size_t i = 0; i < before.pixels.size(); ++i)
    overlap += before.pixels[i] != 0xFF000000u && after.pixels[i] != 0xFF000000u;
  EXPECT_EQ(overlap, 0);
}

TEST_F(MeshEditTest, IndicesKeepAll32Bits) {
  auto mesh = object3d::NewMesh(gpu::fvf::XYZ, 70001, 3);
  ASSERT_TRUE(mesh);
  object3d::AddOneMeshObject(1, "big", std::move(mesh), 7002);
  LockVertexDataForLimb(1, 0);
  SetIndexData(0, 70000);
  SetIndexData(1, 65536);
  SetIndexData(2, 70001);  // not a vertex of the mesh: refused
  EXPECT_EQ(Indices(), (std::vector<int>{70000, 65536, 0}));
  UnlockVertexData();
}

TEST_F(MeshEditTest, TableMeshesFromFilesAndObjects) {
  LoadMesh(kCube.c_str(), 1);
  ASSERT_EQ(Error(), 0);
  EXPECT_EQ(MeshExist(1), 1);
  MakeObjectFromMesh(1, 1);
  EXPECT_EQ(Triangles(1), AssimpCount(kCube, "Faces"));

  LoadObject((kModels + "X/Testwuson.X").c_str(), 2);
  ScaleObject(2, 200, 200, 200);
  MakeMeshFromObject(2, 2);
  ASSERT_EQ(Error(), 0);
  LockVertexDataForMesh(2);
  EXPECT_EQ(VertexDataIndexCount() / 3, AssimpCount(kModels + "X/Testwuson.X", "Faces"));
  const float height = [] {
    float low = 1e9f, high = -1e9f;
    for (int v = 0; v < VertexDataVertexCount(); ++v)
      low = std::min(low, VertexDataPositionY(v)), high = std::max(high, VertexDataPositionY(v));
    return high - low;
  }();
  UnlockVertexData();
  EXPECT_NEAR(height, ObjectSizeY(2), 0.01f * height);  // scaled as the object is

  ConvertMeshToVertexData(1);
  LockVertexDataForMesh(1);
  EXPECT_EQ(VertexDataIndexCount(), 0);
  EXPECT_EQ(VertexDataVertexCount(), 36);
  UnlockVertexData();

  DeleteMesh(1);
  EXPECT_EQ(MeshExist(1), 0);
  LoadMesh("no-such-file.x", 3);
  EXPECT_EQ(Error(), 7003);
  LoadMesh(kCube.c_str(), 0);
  EXPECT_EQ(Error(), 7001);
  DeleteMesh(9);
  EXPECT_EQ(Error(), 7003);
}

TEST_F(MeshEditTest, GeometryAppendedAndRemoved) {
  LoadMesh(kCube.c_str(), 1);
  LoadMesh(kCube.c_str(), 2);
  LockVertexDataForMesh(2);
  const std::vector<int> cube = Indices();
  LockVertexDataForMesh(1);
  AddMeshToVertexData(2);
  EXPECT_EQ(VertexDataVertexCount(), 48);
  std::vector<int> expected = cube;
  for (int i : cube) expected.push_back(i + 24);
  EXPECT_EQ(Indices(), expected);

  DeleteMeshFromVertexData(0, 0, 0, 0);  // nothing
  EXPECT_EQ(VertexDataVertexCount(), 48);
  DeleteMeshFromVertexData(2, 4, 0, 36);  // two vertices and the first cube's faces
  EXPECT_EQ(VertexDataVertexCount(), 46);
  expected.assign(cube.size(), 0);
  std::transform(cube.begin(), cube.end(), expected.begin(), [](int i) { return i + 22; });
  EXPECT_EQ(Indices(), expected);
  DeleteMeshFromVertexData(0, 47, 0, 0);  // past the end: nothing
  EXPECT_EQ(VertexDataVertexCount(), 46);
  UnlockVertexData();
}

}  // namespace
}  // namespace vanta::test
