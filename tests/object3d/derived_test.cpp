// Objects made from other geometry: a table mesh, a limb (baked or with its subtree), and an
// empty mesh for the program to fill; the vertex-data lock on table meshes and its limits.
#include <cmath>

#include "engine/object3d/shapes/builders.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

using DerivedTest = ObjectTest;
constexpr float Tolerance = 1e-5f;

TEST_F(DerivedTest, ObjectFromMeshCopiesTheTableMesh) {
  StoreTableMesh(3, object3d::MakeBoxMesh({-1, -1, -1}, {1, 1, 1}));
  MakeObjectFromMesh(1, 3);
  EXPECT_EQ(Error(), 0);
  const MeshReading object = ReadLimb(1);
  LockVertexDataForMesh(3);
  const MeshReading table = ReadLocked();
  UnlockVertexData();
  ASSERT_EQ(object.vertices.size(), 24u);
  EXPECT_EQ(object.indices, table.indices);
  EXPECT_EQ(object.vertices[5].y, table.vertices[5].y);
  EXPECT_NE(&RootMesh(1), object3d::MeshAt(3));
  char* name = LimbName(nullptr, 1, 0);
  EXPECT_STREQ(name, "mesh");
  core::Free(name);

  MakeObjectFromMesh(2, 4);
  EXPECT_EQ(Error(), 7003);
  MakeObjectFromMesh(2, 22000001);
  EXPECT_EQ(Error(), 7001);
  MakeObjectFromMesh(2, 3, 5);  // image 5 does not exist
  EXPECT_EQ(Error(), 502);
  MakeObjectFromMesh(1, 3);
  EXPECT_EQ(Error(), 7007);
  EXPECT_EQ(ObjectExist(2), 0);
}

TEST_F(DerivedTest, ObjectFromLimbBakesThePoseScaleAndRotation) {
  StoreTableMesh(1, object3d::MakeTriangleMesh({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  MakeObjectBox(1, 1, 1, 1);
  AddLimb(1, 1, 1);
  OffsetLimb(1, 1, 0, 5, 0);
  ScaleObject(1, 200, 200, 200);
  YRotateObject(1, 90);          // z turns toward x
  PositionObject(1, 100, 0, 0);  // the position is not baked
  MakeObjectFromLimb(2, 1, 1);
  EXPECT_EQ(Error(), 0);
  const MeshReading r = ReadLimb(2);
  ASSERT_EQ(r.vertices.size(), 3u);
  const float expected[3][3] = {{0, 10, 0}, {0, 10, -2}, {2, 10, 0}};
  for (int v = 0; v < 3; ++v) {
    EXPECT_NEAR(r.vertices[v].x, expected[v][0], Tolerance);
    EXPECT_NEAR(r.vertices[v].y, expected[v][1], Tolerance);
    EXPECT_NEAR(r.vertices[v].z, expected[v][2], Tolerance);
    EXPECT_NEAR(std::hypot(r.vertices[v].nx, r.vertices[v].ny, r.vertices[v].nz), 1, Tolerance);
  }
  EXPECT_EQ(ObjectPositionX(2), 0);
}

TEST_F(DerivedTest, ObjectFromLimbInModeOneCopiesTheSubtree) {
  StoreTableMesh(1, object3d::MakeTriangleMesh({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  MakeObjectBox(1, 1, 1, 1);
  AddLimb(1, 1, 1);
  AddLimb(1, 2, 1);
  AddLimb(1, 3, 1);
  LinkLimb(1, 1, 2);  // limb 2 under limb 1; limb 3 stays apart
  OffsetLimb(1, 2, 0, 0, 3);
  MakeObjectFromLimb(2, 1, 1, 1);
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(ObjectLimbCount(2), 2);
  EXPECT_FLOAT_EQ(LimbOffsetZ(2, 1), 3);
  EXPECT_FLOAT_EQ(LimbPositionZ(2, 1), 3);
  EXPECT_EQ(ReadLimb(2, 1).vertices.size(), 3u);
  EXPECT_NE(object3d::ObjectAt(2)->meshList[1], object3d::ObjectAt(1)->meshList[2]);
}

TEST_F(DerivedTest, EmptyMeshReplacesTheLimbsWithOneMeshOfTheFormat) {
  MakeObjectBox(1, 1, 1, 1);
  StoreTableMesh(1, object3d::MakeTriangleMesh({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  AddLimb(1, 1, 1);
  LockVertexDataForLimb(1, 1);
  const std::uint32_t fvf = gpu::fvf::XYZ | gpu::fvf::Diffuse | gpu::fvf::Tex(2);
  MakeObjectMesh(1, fvf, 10, 12);
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(VertexDataVertexCount(), 0);  // the locked limb went with the old limbs
  EXPECT_EQ(ObjectLimbCount(1), 1);
  LockVertexDataForLimb(1, 0);
  EXPECT_EQ(VertexDataVertexCount(), 10);
  EXPECT_EQ(VertexDataIndexCount(), 12);
  EXPECT_EQ(VertexDataPositionX(9), 0);
  UnlockVertexData();
  const object3d::Mesh& mesh = RootMesh(1);
  EXPECT_EQ(mesh.vertexFormat, fvf);
  EXPECT_EQ(mesh.vertexStride, 12u + 4 + 16);
  EXPECT_EQ(mesh.primitiveType, 4);
  EXPECT_EQ(mesh.drawPrimitiveCount, 4);
  EXPECT_EQ(object3d::ObjectAt(1)->collisionShape, 2);

  MakeObjectMesh(1, 274, 9, 0);  // without indices, the vertices make the triangles
  EXPECT_EQ(RootMesh(1).drawPrimitiveCount, 3);
}

TEST_F(DerivedTest, EmptyMeshRefusesFormatsAndCountsItCannotHold) {
  MakeObjectBox(1, 1, 1, 1);
  struct Case {
    std::uint32_t fvf;
    int vertices, indices;
  };
  // Formats the device has no layout for: no parts, a position code that is none, 11 sets.
  for (const Case& c :
       {Case{0, 3, 3}, Case{0x4004, 3, 3}, Case{0xB12, 3, 3}, Case{274, 0, 0}, Case{274, -3, 0},
        Case{274, 3, -3}, Case{274, 3, 65536}, Case{274, 65537, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.fvf << " " << c.vertices << " " << c.indices);
    MakeObjectMesh(1, c.fvf, c.vertices, c.indices);
    EXPECT_EQ(Error(), 7002);
    EXPECT_EQ(ReadLimb(1).vertices.size(), 24u);  // still the box
  }
  MakeObjectMesh(1, 274, 65536, 65535);
  EXPECT_EQ(Error(), 0);
}

TEST_F(DerivedTest, ReadsWithoutALockOrOutsideTheMeshGiveZero) {
  EXPECT_EQ(VertexDataVertexCount(), 0);
  EXPECT_EQ(VertexDataPositionX(0), 0);
  EXPECT_EQ(IndexData(0), 0);
  MakeObjectBox(1, 2, 2, 2);
  LockVertexDataForLimb(1, 0);
  EXPECT_EQ(VertexDataPositionX(0), -1);
  EXPECT_EQ(VertexDataPositionX(24), 0);
  EXPECT_EQ(VertexDataPositionX(-1), 0);
  EXPECT_EQ(VertexDataU(1, 1), 0);  // a set the format lacks
  EXPECT_EQ(VertexDataU(1, 9), 0);
  EXPECT_EQ(VertexDataU(1, 0), 1);
  EXPECT_EQ(VertexDataDiffuse(0), 0u);
  EXPECT_EQ(IndexData(34), 23);  // the last face: (20, 21, 22), (22, 23, 20)
  EXPECT_EQ(IndexData(35), 20);
  EXPECT_EQ(IndexData(36), 0);
  EXPECT_EQ(IndexData(-1), 0);
  UnlockVertexData();
  EXPECT_EQ(VertexDataPositionX(0), 0);
  LockVertexDataForMesh(0);
  EXPECT_EQ(Error(), 7001);
  LockVertexDataForMesh(8);
  EXPECT_EQ(Error(), 7003);
  EXPECT_EQ(VertexDataVertexCount(), 0);
}

TEST_F(DerivedTest, UnlockingALimbMarksItForTheRenderer) {
  MakeObjectBox(1, 1, 1, 1);
  object3d::Object3D& object = *object3d::ObjectAt(1);
  object3d::Mesh& mesh = *object.meshList[0];
  object.buffersDirty = mesh.verticesDirty = false;
  LockVertexDataForLimb(1, 0, 0);
  UnlockVertexData();
  EXPECT_TRUE(object.buffersDirty);
  EXPECT_FALSE(mesh.verticesDirty);
  LockVertexDataForLimb(1, 0);  // mode 1
  UnlockVertexData();
  EXPECT_TRUE(mesh.verticesDirty);
  ScrollObjectTexture(1, 0.5f, 0);
  mesh.verticesDirty = false;
  LockVertexDataForLimb(1, 0, 2);
  UnlockVertexData();
  EXPECT_TRUE(mesh.verticesDirty);
  EXPECT_EQ(mesh.restVertices, mesh.vertices);  // the edits became the rest state
}

}  // namespace
}  // namespace vanta::test
