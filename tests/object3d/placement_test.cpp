// Placement read back: positions, angles and sizes as set; the world matrix's order (scale,
// pivot and rotation, translation, then a glue target's limb) seen through limb positions.
#include <cmath>

#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

constexpr float Tolerance = 1e-4f;

class PlacementTest : public ObjectTest {
 protected:
  // Object `id`: a small box with a second limb at `offset` from the root.
  void MakeArm(int id, float x, float y, float z) {
    StoreTableMesh(99, object3d::MakeBoxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
    MakeObjectBox(id, 1, 1, 1);
    AddLimb(id, 1, 99);
    OffsetLimb(id, 1, x, y, z);
  }
  static void ExpectLimbAt(int id, int limb, float x, float y, float z) {
    EXPECT_NEAR(LimbPositionX(id, limb), x, Tolerance);
    EXPECT_NEAR(LimbPositionY(id, limb), y, Tolerance);
    EXPECT_NEAR(LimbPositionZ(id, limb), z, Tolerance);
  }
};

TEST_F(PlacementTest, GettersReadBackWhatWasSet) {
  MakeObjectBox(1, 2, 4, 6);
  PositionObject(1, 1.5f, -2, 300);
  RotateObject(1, 10, 20, 30);
  EXPECT_EQ(ObjectPositionX(1), 1.5f);
  EXPECT_EQ(ObjectPositionY(1), -2);
  EXPECT_EQ(ObjectPositionZ(1), 300);
  EXPECT_EQ(ObjectAngleX(1), 10);
  EXPECT_EQ(ObjectAngleY(1), 20);
  EXPECT_EQ(ObjectAngleZ(1), 30);
  XRotateObject(1, 45);
  YRotateObject(1, -90);
  ZRotateObject(1, 720);
  EXPECT_EQ(ObjectAngleX(1), 45);
  EXPECT_EQ(ObjectAngleY(1), -90);
  EXPECT_EQ(ObjectAngleZ(1), 720);
  EXPECT_EQ(Error(), 0);
}

TEST_F(PlacementTest, SizesAreTheBoxExtentsTimesTheScale) {
  MakeObjectBox(1, 2, 4, 6);
  EXPECT_FLOAT_EQ(ObjectSizeX(1), 2);
  EXPECT_FLOAT_EQ(ObjectSizeY(1), 4);
  EXPECT_FLOAT_EQ(ObjectSizeZ(1), 6);
  // The radius reaches the corners: sqrt(1 + 4 + 9).
  EXPECT_FLOAT_EQ(ObjectSize(1), std::sqrt(14.0f));
  ScaleObject(1, 200, 50, 100);
  EXPECT_FLOAT_EQ(ObjectSizeX(1), 4);
  EXPECT_FLOAT_EQ(ObjectSizeY(1), 2);
  EXPECT_FLOAT_EQ(ObjectSizeZ(1), 6);
  EXPECT_FLOAT_EQ(ObjectSize(1), 2 * std::sqrt(14.0f));

  MakeObjectSphere(2, 10);
  EXPECT_NEAR(ObjectSizeX(2), 10, Tolerance);
  EXPECT_NEAR(ObjectSizeY(2), 10, Tolerance);
  EXPECT_NEAR(ObjectSize(2), 5, Tolerance);
  MakeObjectTriangle(3, 0, 0, 0, 4, 0, 0, 0, 3, 0);
  EXPECT_FLOAT_EQ(ObjectSizeX(3), 4);
  EXPECT_FLOAT_EQ(ObjectSizeY(3), 3);
  EXPECT_FLOAT_EQ(ObjectSizeZ(3), 0);
}

TEST_F(PlacementTest, LimbsMoveWithScaleThenRotationThenTranslation) {
  MakeArm(1, 0, 0, 1);
  ExpectLimbAt(1, 1, 0, 0, 1);
  PositionObject(1, 10, 0, 0);
  YRotateObject(1, 90);  // z turns toward x
  ExpectLimbAt(1, 1, 11, 0, 0);
  ScaleObject(1, 200, 200, 200);  // scaled before it is turned and moved
  ExpectLimbAt(1, 1, 12, 0, 0);
}

TEST_F(PlacementTest, RotationOrderChoosesWhichAxisTurnsFirst) {
  MakeArm(1, 0, 0, 1);
  RotateObject(1, 90, 90, 0);
  ExpectLimbAt(1, 1, 0, -1, 0);  // about x first: +z to -y, which y leaves alone
  SetObjectRotationZYX(1);
  ExpectLimbAt(1, 1, 1, 0, 0);  // about y first: +z to +x, which x leaves alone
  SetObjectRotationXYZ(1);
  ExpectLimbAt(1, 1, 0, -1, 0);
}

TEST_F(PlacementTest, LimbOffsetRotationAndScaleReadBack) {
  MakeArm(1, 1, 2, 3);
  RotateLimb(1, 1, 5, 6, 7);
  ScaleLimb(1, 1, 50, 150, 200);
  EXPECT_EQ(LimbOffsetX(1, 1), 1);
  EXPECT_EQ(LimbOffsetY(1, 1), 2);
  EXPECT_EQ(LimbOffsetZ(1, 1), 3);
  EXPECT_EQ(LimbAngleX(1, 1), 5);
  EXPECT_EQ(LimbAngleY(1, 1), 6);
  EXPECT_EQ(LimbAngleZ(1, 1), 7);
  EXPECT_FLOAT_EQ(LimbScaleX(1, 1), 50);
  EXPECT_FLOAT_EQ(LimbScaleY(1, 1), 150);
  EXPECT_FLOAT_EQ(LimbScaleZ(1, 1), 200);
  ExpectLimbAt(1, 1, 1, 2, 3);  // the limb's own turn and scale leave its origin in place
}

TEST_F(PlacementTest, FixedPivotKeepsTheTurnAndZeroesTheAngles) {
  MakeArm(1, 0, 0, 1);
  YRotateObject(1, 90);
  FixObjectPivot(1);
  EXPECT_EQ(ObjectAngleY(1), 0);
  ExpectLimbAt(1, 1, 1, 0, 0);
  YRotateObject(1, 90);  // on top of the pivot: 180 in all
  ExpectLimbAt(1, 1, 0, 0, -1);
}

TEST_F(PlacementTest, GluedObjectsFollowTheLimbFullyOrByPositionOnly) {
  MakeArm(1, 0, 0, 2);  // the target: limb 1 two units in front of it
  PositionObject(1, 5, 0, 0);
  YRotateObject(1, 90);  // limb 1 now at (7, 0, 0), turned
  MakeArm(2, 0, 0, 1);
  GlueObjectToLimb(2, 1, 1, 0);
  ExpectLimbAt(2, 0, 7, 0, 0);
  ExpectLimbAt(2, 1, 8, 0, 0);  // the glued object's own limb turns with the target
  GlueObjectToLimb(2, 1, 1, 1);
  ExpectLimbAt(2, 1, 7, 0, 1);  // upright: only the position follows
  MakeArm(3, 0, 0, 1);
  PositionObject(3, 0, 3, 0);
  GlueObjectToLimb(3, 1, 0, 1);  // limb 0 keeps the position-only meaning
  ExpectLimbAt(3, 1, 5, 3, 1);
  GlueObjectToLimb(3, 1, 0, 2);  // mode 2 puts the object on the limb
  EXPECT_EQ(ObjectPositionY(3), 0);
  UnglueObject(2);
  EXPECT_NEAR(ObjectPositionX(2), 7, Tolerance);
  ExpectLimbAt(2, 1, 7, 0, 1);
  EXPECT_EQ(Error(), 0);
}

TEST_F(PlacementTest, GlueToAMissingTargetOrLimbIsRefused) {
  MakeObjectBox(1, 1, 1, 1);
  MakeObjectBox(2, 1, 1, 1);
  GlueObjectToLimb(1, 3, 0, 0);
  EXPECT_EQ(Error(), 7008);
  GlueObjectToLimb(1, 2, 1, 0);
  EXPECT_EQ(Error(), 7023);
  EXPECT_FALSE(object3d::ObjectAt(1)->glued);
}

}  // namespace
}  // namespace vanta::test
