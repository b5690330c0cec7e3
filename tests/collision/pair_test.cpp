// Pair queries between spheres, boxes (axis-aligned and turned) and polygon objects, with the
// hit vectors computed here from the shapes' geometry; the edge-triggered hit query; the switch
// and the id checks.
#include "tests/collision/collision_fixture.h"

namespace vanta::test {
namespace {

constexpr float Tolerance = 1e-4f;

class PairTest : public CollisionTest {
 protected:
  // A sphere object of collision radius r at p, scaled by `scale` percent on every axis.
  static void Ball(int id, float r, maths::Vector3 p, float scale = 100) {
    MakeObjectSphere(id, 2 * r);
    SetObjectRadius(id, r);
    ScaleObject(id, scale, scale, scale);
    PositionObject(id, p.x, p.y, p.z);
  }
};

TEST_F(PairTest, SpheresCollideWhenCloserThanTheirScaledRadiiAndPushApart) {
  struct Case {
    maths::Vector3 b;
    float scaleB;
    bool hit;
  } cases[] = {
      {{3, 0, 0}, 100, false},    // radii 1 and 2 just touch: depth 0
      {{2.5f, 0, 0}, 100, true},  // 0.5 deep
      {{1, 2, 2}, 100, false},    // 3 apart
      {{1, 2, 2}, 110, true},     // radius 2.2: 0.2 deep
      {{0.3f, -0.4f, 1.2f}, 50, true},
  };
  for (const Case& c : cases) {
    Ball(1, 1, {0, 0, 0});
    Ball(2, 2, c.b, c.scaleB);
    EXPECT_EQ(ObjectCollision(1, 2), c.hit ? 1 : 0) << c.b.x << "," << c.b.y << "," << c.b.z;
    if (c.hit) {
      const float distance = maths::Length(c.b);
      const float depth = 1 + 2 * c.scaleB / 100 - distance;
      ExpectNear(HitVector(), c.b * (depth / distance), Tolerance);
    }
    DeleteObject(1);
    DeleteObject(2);
  }
  EXPECT_EQ(Error(), 0);
}

TEST_F(PairTest, SpheresAtOnePlacePushStraightUp) {
  Ball(1, 1, {4, 5, 6});
  Ball(2, 1, {4, 5, 6});
  EXPECT_EQ(ObjectCollision(1, 2), 1);
  ExpectNear(HitVector(), {0, -2, 0}, Tolerance);
}

TEST_F(PairTest, AxisAlignedBoxesPushOutThroughTheSideTheyCameIn) {
  // b: the box -1 ... 1 at the origin. a: a 1 x 1 x 1 box that was 0.1 outside one of b's
  // sides at the last record step and is now 0.2 deep through it.
  struct Case {
    maths::Vector3 from, to, push;
  } cases[] = {
      {{-1.6f, 0, 0}, {-1.3f, 0.4f, 0}, {0.2f, 0, 0}},
      {{1.6f, 0, 0}, {1.3f, 0.4f, 0}, {-0.2f, 0, 0}},
      {{0, -1.6f, 0}, {0.4f, -1.3f, 0}, {0, 0.2f, 0}},
      {{0, 1.6f, 0}, {0.4f, 1.3f, 0.4f}, {0, -0.2f, 0}},
      {{0, 0, -1.6f}, {0, 0.4f, -1.3f}, {0, 0, 0.2f}},
      {{0, 0, 1.6f}, {0.4f, 0, 1.3f}, {0, 0, -0.2f}},
  };
  for (const Case& c : cases) {
    MakeObjectBox(2, 2, 2, 2);
    MakeObjectCollisionBox(2, -1, -1, -1, 1, 1, 1, 0);
    MakeObjectSphere(1, 1);
    MakeObjectCollisionBox(1, -0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0);
    PositionObject(1, c.from.x, c.from.y, c.from.z);
    Record();
    PositionObject(1, c.to.x, c.to.y, c.to.z);
    EXPECT_EQ(ObjectCollision(1, 2), 1);
    ExpectNear(HitVector(), c.push, Tolerance);
    DeleteObject(1);
    DeleteObject(2);
  }
  // Boxes that share a face do not overlap.
  MakeObjectBox(1, 2, 2, 2);
  MakeObjectBox(2, 2, 2, 2);
  SetObjectCollisionToBoxes(1);
  MakeObjectCollisionBox(1, -1, -1, -1, 1, 1, 1, 0);
  MakeObjectCollisionBox(2, -1, -1, -1, 1, 1, 1, 0);
  PositionObject(2, 2, 0.5f, 0);
  EXPECT_EQ(ObjectCollision(1, 2), 0);
}

TEST_F(PairTest, TurnedBoxesOverlapByTheirCornersAndScale) {
  // A 2 x 2 x 2 box turned 45 degrees about y reaches sqrt(2) along x; unturned it reaches 1.
  struct Case {
    float bx, turn, scaleX;
    int hit;
  } cases[] = {
      {2.3f, 45, 100, 1}, {2.5f, 45, 100, 0}, {2.3f, 0, 100, 0},
      {2.3f, 0, 140, 1},  // scaled to reach 1.4 along x
      {2.0f, 0, 100, 0},  // faces touch
  };
  for (const Case& c : cases) {
    MakeObjectBox(1, 2, 2, 2);
    MakeObjectBox(2, 2, 2, 2);
    YRotateObject(1, c.turn);
    ScaleObject(1, c.scaleX, 100, 100);
    PositionObject(2, c.bx, 0.5f, 0);
    EXPECT_EQ(ObjectCollision(1, 2), c.hit) << c.bx << " " << c.turn << " " << c.scaleX;
    DeleteObject(1);
    DeleteObject(2);
  }
}

TEST_F(PairTest, PolygonObjectsCollideOnlyWhereTheirTrianglesAre) {
  // A 2 x 2 plane in z = 0 against a ball of radius 0.5: near its face it touches; beside its
  // edge the boxes still overlap but no probe segment meets a triangle; farther off the boxes
  // are apart.
  struct Case {
    maths::Vector3 ball;
    int hit;
  } cases[] = {{{0, 0, 0.3f}, 1}, {{0.5f, -0.5f, -0.45f}, 1}, {{1.3f, 0, 0.2f}, 0},
               {{0, 0, 0.55f}, 0}};
  MakeObjectPlane(1, 2, 2);
  SetObjectCollisionToPolygons(1);
  for (const Case& c : cases) {
    Ball(2, 0.5f, c.ball);
    EXPECT_EQ(ObjectCollision(1, 2), c.hit) << c.ball.x << "," << c.ball.z;
    EXPECT_EQ(ObjectCollision(2, 1), c.hit);  // the polygon object may come second
    DeleteObject(2);
  }
}

TEST_F(PairTest, AnyPartnerGivesTheLastTouchedAndTheLargestPushPerAxis) {
  Ball(1, 1, {0, 0, 0});
  Ball(2, 1, {1.5f, 0, 0});   // pushes 0.5 along x
  Ball(3, 1, {0, -1.0f, 0});  // pushes 1 along y
  Ball(4, 1, {9, 9, 9});
  EXPECT_EQ(ObjectCollision(1, 0), 3);
  ExpectNear(HitVector(), {0.5f, -1.0f, 0}, Tolerance);
  SetObjectCollisionOff(3);
  EXPECT_EQ(ObjectCollision(1, 0), 2);
}

TEST_F(PairTest, HitsAreReportedOncePerContact) {
  Ball(1, 1, {0, 0, 0});
  Ball(2, 1, {1, 0, 0});
  EXPECT_EQ(ObjectHit(1, 2), 1);
  EXPECT_EQ(ObjectHit(1, 2), 0);
  EXPECT_EQ(ObjectCollision(1, 2), 1);
  PositionObject(2, 5, 0, 0);
  EXPECT_EQ(ObjectHit(1, 2), 0);  // the contact ends
  PositionObject(2, 1, 0, 0);
  EXPECT_EQ(ObjectHit(1, 0), 2);  // and a new one is reported again
}

TEST_F(PairTest, SwitchesExclusionAndIdChecks) {
  Ball(1, 1, {0, 0, 0});
  Ball(2, 1, {1, 0, 0});
  CollisionOff();
  EXPECT_EQ(ObjectCollision(1, 2), 0);
  CollisionOn();
  EXPECT_EQ(ObjectCollision(1, 2), 1);
  object3d::ObjectAt(2)->excluded = true;
  EXPECT_EQ(ObjectCollision(1, 2), 0);
  EXPECT_EQ(ObjectCollision(2, 1), 0);
  object3d::ObjectAt(2)->excluded = false;
  InstanceObject(3, 2);
  PositionObject(3, -1, 0, 0);
  EXPECT_EQ(ObjectCollision(1, 3), 1);
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(ObjectHit(1, 3), 0);  // the hit query takes no instance
  EXPECT_EQ(Error(), 7008);
  EXPECT_EQ(ObjectCollision(0, 1), 0);
  EXPECT_EQ(Error(), 7006);
  EXPECT_EQ(ObjectCollision(1, 9), 0);
  EXPECT_EQ(Error(), 7008);
  EXPECT_EQ(ObjectCollisionCentreX(9), 0);
  EXPECT_EQ(Error(), 7008);
}

TEST_F(PairTest, CollisionCentreFollowsScaleAndRotation) {
  MakeObjectBox(1, 2, 2, 2);
  MakeObjectCollisionBox(1, 0, 0, 0, 2, 2, 2, 1);
  object3d::ObjectAt(1)->boxCentre = {1, 1, 1};
  ScaleObject(1, 200, 100, 100);
  YRotateObject(1, 90);
  // (2, 1, 1) turned 90 degrees about y: x goes to -z.
  ExpectNear({ObjectCollisionCentreX(1), ObjectCollisionCentreY(1), ObjectCollisionCentreZ(1)},
             {1, 1, -2}, Tolerance);
}

}  // namespace
}  // namespace vanta::test
