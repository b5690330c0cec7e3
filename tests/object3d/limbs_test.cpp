// Limbs: adding, removing and relinking them (the hierarchy's depth-first numbering), changing
// their meshes, showing and hiding them, and the limb errors.
#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

class LimbsTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    StoreTableMesh(1, object3d::MakeTriangleMesh({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));  // 3 vertices
    StoreTableMesh(2, object3d::MakeBoxMesh({0, 0, 0}, {1, 1, 1}));                  // 24 vertices
  }

  static std::vector<std::string> Names(int id) {
    std::vector<std::string> names;
    for (const object3d::Frame* f : object3d::ObjectAt(id)->frameList) names.push_back(f->name);
    return names;
  }
  static int VerticesOf(int id, int limb) {
    LockVertexDataForLimb(id, limb);
    const int count = VertexDataVertexCount();
    UnlockVertexData();
    return count;
  }
};

TEST_F(LimbsTest, AddedLimbsTakeTheNextNumberAndACopyOfTheMesh) {
  MakeObjectSphere(1, 2);
  AddLimb(1, 1, 1);
  AddLimb(1, 2, 2);
  EXPECT_EQ(ObjectLimbCount(1), 3);
  EXPECT_EQ(Names(1), (std::vector<std::string>{"sphere", "new limb", "new limb"}));
  EXPECT_EQ(VerticesOf(1, 1), 3);
  EXPECT_EQ(VerticesOf(1, 2), 24);
  EXPECT_NE(object3d::ObjectAt(1)->frameList[1]->mesh.get(), object3d::MeshAt(1));
  EXPECT_EQ(Error(), 0);

  AddLimb(1, 5, 1);
  EXPECT_EQ(Error(), 7026);
  AddLimb(1, 3, 7);
  EXPECT_EQ(Error(), 7003);
  AddLimb(1, 3, 0);
  EXPECT_EQ(Error(), 7001);
  EXPECT_EQ(ObjectLimbCount(1), 3);
}

TEST_F(LimbsTest, LinkingMovesALimbUnderAnotherAndRenumbersDepthFirst) {
  MakeObjectBox(1, 1, 1, 1);
  AddLimb(1, 1, 1);
  AddLimb(1, 2, 2);
  object3d::ObjectAt(1)->frameList[1]->name = "a";
  object3d::ObjectAt(1)->frameList[2]->name = "b";
  LinkLimb(1, 2, 1);  // a goes under b: box, b, a
  EXPECT_EQ(Names(1), (std::vector<std::string>{"box", "b", "a"}));
  OffsetLimb(1, 1, 10, 0, 0);  // b, now limb 1, carries a along
  OffsetLimb(1, 2, 0, 1, 0);
  EXPECT_FLOAT_EQ(LimbPositionX(1, 2), 10);
  EXPECT_FLOAT_EQ(LimbPositionY(1, 2), 1);
  EXPECT_EQ(Error(), 0);

  LinkLimb(1, 2, 1);  // b under its own child a: a loop
  EXPECT_EQ(Error(), 7021);
  LinkLimb(1, 1, 1);
  EXPECT_EQ(Error(), 7021);
  LinkLimb(1, 1, 0);
  EXPECT_EQ(Error(), 7021);
  LinkLimb(1, 1, 9);
  EXPECT_EQ(Error(), 7023);
  EXPECT_EQ(Names(1), (std::vector<std::string>{"box", "b", "a"}));
}

TEST_F(LimbsTest, RemovingALimbTakesItsSubtree) {
  MakeObjectBox(1, 1, 1, 1);
  AddLimb(1, 1, 1);
  AddLimb(1, 2, 2);
  AddLimb(1, 3, 1);
  LinkLimb(1, 1, 2);  // limb 2 under limb 1
  RemoveLimb(1, 1);
  EXPECT_EQ(ObjectLimbCount(1), 2);
  EXPECT_EQ(VerticesOf(1, 1), 3);  // the former limb 3
  RemoveLimb(1, 0);
  EXPECT_EQ(Error(), 7021);
  RemoveLimb(1, 2);
  EXPECT_EQ(Error(), 7023);
  EXPECT_EQ(ObjectLimbCount(1), 2);
}

TEST_F(LimbsTest, ChangeLimbMeshNeedsALimbWithAMesh) {
  MakeObjectBox(1, 1, 1, 1);
  ChangeLimbMesh(1, 0, 1);
  EXPECT_EQ(VerticesOf(1, 0), 3);
  EXPECT_EQ(Error(), 0);
  // A limb without a mesh, as object files may hold.
  object3d::Object3D& object = *object3d::ObjectAt(1);
  object.frames.push_back(object3d::NewFrame("empty", nullptr));
  object.rootFrame->sibling = object.frames.back().get();
  object3d::RebuildLists(object);
  ChangeLimbMesh(1, 1, 2);
  EXPECT_EQ(Error(), 7032);
  LockVertexDataForLimb(1, 0);
  LockVertexDataForLimb(1, 1);  // no mesh: the earlier lock stays
  EXPECT_EQ(VertexDataVertexCount(), 3);
  UnlockVertexData();
  MakeObjectFromLimb(2, 1, 1);
  EXPECT_EQ(Error(), 7023);
  EXPECT_EQ(ObjectExist(2), 0);
  EXPECT_EQ(LimbVisible(1, 1), 0);
}

TEST_F(LimbsTest, LimbNumbersAreCheckedBeforeAnythingChanges) {
  MakeObjectBox(1, 1, 1, 1);
  struct Case {
    int limb, error;
  };
  for (const Case& c :
       {Case{-1, 7021}, Case{22000001, 7021}, Case{22000000, 7023}, Case{1, 7023}}) {
    SCOPED_TRACE(c.limb);
    OffsetLimb(1, c.limb, 1, 1, 1);
    EXPECT_EQ(Error(), c.error);
    HideLimb(1, c.limb);
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(LimbPositionX(1, c.limb), 0);
    EXPECT_EQ(Error(), c.error);
  }
  EXPECT_EQ(LimbExist(1, 0), 1);
  EXPECT_EQ(LimbExist(1, 1), 0);
  EXPECT_EQ(Error(), 0);
  EXPECT_TRUE(RootMesh(1).visible);
}

TEST_F(LimbsTest, HiddenLimbsReadBack) {
  MakeObjectBox(1, 1, 1, 1);
  AddLimb(1, 1, 1);
  HideLimb(1, 1);
  EXPECT_EQ(LimbVisible(1, 0), 1);
  EXPECT_EQ(LimbVisible(1, 1), 0);
  ShowLimb(1, 1);
  EXPECT_EQ(LimbVisible(1, 1), 1);
  HideObject(1);
  EXPECT_EQ(ObjectVisible(1), 0);
  ShowObject(1);
  EXPECT_EQ(ObjectVisible(1), 1);
}

}  // namespace
}  // namespace vanta::test
