// Object numbers, the table's growth, deleting, instances going with their sources, and the
// errors a bad number gives (without changing anything).
#include "engine/object3d/shapes/builders.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

using LifecycleTest = ObjectTest;

TEST_F(LifecycleTest, ObjectNumbersRunFromOneToTwentyTwoMillion) {
  struct Case {
    int id;
    int error;
  };
  for (const Case& c : {Case{0, 7006}, Case{-1, 7006}, Case{22000001, 7006},
                        Case{-2147483647 - 1, 7006}, Case{22000000, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.id);
    MakeObjectBox(c.id, 1, 1, 1);
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(ObjectExist(c.id), c.error ? 0 : 1);
    EXPECT_EQ(Error(), c.error);
  }
  EXPECT_EQ(object3d::State().objects.live, (std::vector<std::int32_t>{22000000, 1}));
}

TEST_F(LifecycleTest, TableGrowsByFiftyOrToTheIdPlusFive) {
  const auto capacity = [] { return object3d::State().objects.slots.size(); };
  EXPECT_EQ(capacity(), 0u);
  MakeObjectSphere(1, 1);
  EXPECT_EQ(capacity(), 50u);
  MakeObjectSphere(1000, 1);
  EXPECT_EQ(capacity(), 1005u);
  MakeObjectSphere(1005, 1);
  EXPECT_EQ(capacity(), 1055u);
}

TEST_F(LifecycleTest, CommandsOnMissingObjectsRaise7008AndGettersGiveZero) {
  MakeObjectBox(1, 1, 1, 1);
  DeleteObject(1);
  EXPECT_EQ(ObjectExist(1), 0);
  for (auto command :
       {+[] { PositionObject(1, 1, 2, 3); }, +[] { DeleteObject(1); }, +[] { TextureObject(1, 1); },
        +[] { HideLimb(1, 0); }, +[] { LockVertexDataForLimb(1, 0); }, +[] { SetObjectCull(1, 0); },
        +[] { MakeObjectMesh(1, 274, 3, 0); }}) {
    command();
    EXPECT_EQ(Error(), 7008);
  }
  EXPECT_EQ(ObjectPositionX(1), 0);
  EXPECT_EQ(ObjectSizeY(1), 0);
  EXPECT_EQ(ObjectLimbCount(1), 0);
  EXPECT_EQ(Error(), 7008);
  EXPECT_EQ(ObjectSize(0), 0);
  EXPECT_EQ(Error(), 7006);
}

TEST_F(LifecycleTest, ATakenNumberRefusesANewObjectAndKeepsTheOldOne) {
  MakeObjectBox(1, 2, 2, 2);
  InstanceObject(2, 1);
  MakeObjectSphere(1, 10);
  EXPECT_EQ(Error(), 7007);
  MakeObjectSphere(2, 10);  // an instance holds its number too
  EXPECT_EQ(Error(), 7007);
  InstanceObject(2, 1);
  EXPECT_EQ(Error(), 7007);
  EXPECT_EQ(ObjectSizeX(1), 2);
  EXPECT_EQ(object3d::ObjectAt(2)->instanceSource, object3d::ObjectAt(1));
}

TEST_F(LifecycleTest, InstancesGoWithTheirSource) {
  MakeObjectBox(1, 2, 4, 6);
  InstanceObject(2, 1);
  InstanceObject(3, 1);
  MakeObjectSphere(4, 1);
  EXPECT_EQ(ObjectExist(2), 1);
  EXPECT_FLOAT_EQ(ObjectSizeY(2), 4);  // the source's bounds
  EXPECT_EQ(ObjectLimbCount(2), 1);
  PositionObject(2, 5, 0, 0);
  EXPECT_EQ(ObjectPositionX(2), 5);
  EXPECT_EQ(ObjectPositionX(1), 0);
  DeleteObject(3);  // an instance alone
  EXPECT_EQ(ObjectExist(3), 0);
  EXPECT_EQ(ObjectExist(1), 1);
  DeleteObject(1);
  EXPECT_EQ(ObjectExist(1), 0);
  EXPECT_EQ(ObjectExist(2), 0);
  EXPECT_EQ(ObjectExist(4), 1);
  EXPECT_EQ(object3d::State().objects.live, std::vector<std::int32_t>{4});
  EXPECT_EQ(Error(), 0);
}

TEST_F(LifecycleTest, InstancesRefuseCommandsOnTheSourcesMeshes) {
  MakeObjectBox(1, 1, 1, 1);
  InstanceObject(2, 1);
  InstanceObject(3, 2);  // no instance of an instance
  EXPECT_EQ(Error(), 7008);
  for (auto command : {+[] { ColourObject(2, 0xFF00FF00u); }, +[] { SetObjectWireframe(2, 1); },
                       +[] { LockVertexDataForLimb(2, 0); }, +[] { OffsetLimb(2, 0, 1, 1, 1); },
                       +[] { MakeObjectFromLimb(5, 2, 0); }}) {
    command();
    EXPECT_EQ(Error(), 7008);
  }
  EXPECT_FALSE(RootMesh(1).wireframe);
  EXPECT_EQ(ObjectExist(5), 0);
}

TEST_F(LifecycleTest, InstanceLimbMaskReachesTheSourcesLimbsOnly) {
  MakeObjectBox(1, 1, 1, 1);
  InstanceObject(2, 1);
  HideLimb(2, 0);
  EXPECT_EQ(object3d::ObjectAt(2)->instanceLimbMask, std::vector<std::uint8_t>{0});
  EXPECT_TRUE(RootMesh(1).visible);  // the source still shows it
  HideLimb(2, 1);
  EXPECT_EQ(Error(), 7023);
  HideLimb(2, 22000001);
  EXPECT_EQ(Error(), 7021);
  StoreTableMesh(5, object3d::MakeBoxMesh({0, 0, 0}, {1, 1, 1}));
  AddLimb(1, 1, 5);
  HideLimb(2, 1);  // a limb added to the source since
  ShowLimb(2, 0);
  EXPECT_EQ(object3d::ObjectAt(2)->instanceLimbMask, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(Error(), 0);
}

TEST_F(LifecycleTest, DeleteObjectsTakesARangeOfLiveObjects) {
  for (int id : {3, 5, 7, 9}) MakeObjectBox(id, 1, 1, 1);
  InstanceObject(20, 5);
  DeleteObjects(0, 4);  // nothing: the first is 0
  DeleteObjects(9, 3);  // nothing: first above last
  EXPECT_EQ(object3d::State().objects.live.size(), 5u);
  DeleteObjects(4, 7);
  EXPECT_EQ(object3d::State().objects.live, (std::vector<std::int32_t>{3, 9}));
  EXPECT_EQ(Error(), 0);
}

TEST_F(LifecycleTest, DeletingTheLockedObjectEndsTheLock) {
  MakeObjectBox(1, 1, 1, 1);
  LockVertexDataForLimb(1, 0);
  EXPECT_EQ(VertexDataVertexCount(), 24);
  DeleteObject(1);
  EXPECT_EQ(VertexDataVertexCount(), 0);
  EXPECT_EQ(VertexDataPositionX(0), 0);
  UnlockVertexData();
  MakeObjectSphere(2, 1);
  InstanceObject(3, 2);
  LockVertexDataForLimb(2, 0);
  DeleteObject(2);  // with its instance
  EXPECT_EQ(IndexData(0), 0);
}

}  // namespace
}  // namespace vanta::test
