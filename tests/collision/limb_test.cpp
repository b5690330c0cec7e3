// Limb boxes: which limb of the second object touches, contact reported once by the hit query
// (limb 0 included), and the id checks.
#include "engine/object3d/shapes/builders.h"
#include "tests/collision/collision_fixture.h"

namespace vanta::test {
namespace {

class LimbTest : public CollisionTest {
 protected:
  // Object `id`: a unit box with a second unit box limb 3 along x.
  void Arm(int id, float x) {
    StoreTableMesh(9, object3d::MakeBoxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
    MakeObjectBox(id, 1, 1, 1);
    AddLimb(id, 1, 9);
    OffsetLimb(id, 1, 3, 0, 0);
    PositionObject(id, x, 0, 0);
  }
};

TEST_F(LimbTest, TheTouchingLimbOfTheSecondObjectIsFound) {
  Arm(1, 0);
  Arm(2, 3.9f);  // its root touches object 1's limb 1; its limb 1 is far off
  EXPECT_EQ(LimbCollision(1, -1, 2, -1), 0);
  EXPECT_EQ(LimbCollision(1, 1, 2, 0), 1);
  EXPECT_EQ(LimbCollision(1, 0, 2, -1), -1);
  EXPECT_EQ(LimbCollision(1, -1, 2, 1), -1);
  // Turned 45 degrees about z, the limb's corner reaches sqrt(0.5) from its centre.
  PositionObject(2, 4.1f, 0, 0);
  EXPECT_EQ(LimbCollision(1, 1, 2, 0), -1);
  RotateLimb(1, 1, 0, 0, 45);
  EXPECT_EQ(LimbCollision(1, 1, 2, 0), 1);

  EXPECT_EQ(LimbHit(1, -1, 2, -1), 0);  // the first contact, with limb 0, is reported
  EXPECT_EQ(LimbHit(1, -1, 2, -1), -1);
  PositionObject(2, 9, 0, 0);
  EXPECT_EQ(LimbHit(1, -1, 2, -1), -1);
  PositionObject(2, 4.1f, 0, 0);
  EXPECT_EQ(LimbHit(1, -1, 2, -1), 0);
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(LimbCollision(1, -1, 5, -1), -1);
  EXPECT_EQ(Error(), 7008);
}

}  // namespace
}  // namespace vanta::test
