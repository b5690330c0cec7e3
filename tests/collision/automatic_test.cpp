// The automatic step frame by frame: sliding along and stopping at an obstacle, turns undone for
// boxes, the switch, and the camera pushed out through the camera services.
#include "tests/collision/collision_fixture.h"

namespace vanta::test {
namespace {

constexpr float Tolerance = 1e-4f;

class AutomaticTest : public CollisionTest {
 protected:
  // Object 2: a wall, the box -1 ... 1 at the origin. Object 1: a ball of radius 0.5 in the
  // automatic step with `response`, recorded at `from`.
  static void Scene(int response, maths::Vector3 from) {
    MakeObjectBox(2, 2, 2, 2);
    MakeObjectSphere(1, 1);
    PositionObject(1, from.x, from.y, from.z);
    EXPECT_EQ(AutomaticObjectCollision(1, 0.5f, response), response + 1);
    Record();
  }
  static void Frame() {
    Record();
    Resolve();
  }
};

TEST_F(AutomaticTest, ASlideKeepsTheMoveAlongTheSideItMet) {
  Scene(0, {-1.6f, 0, 0});
  PositionObject(1, -1.3f, 0.4f, 0.2f);
  Resolve();
  ExpectNear(Position(1), {-1.5f, 0.4f, 0.2f}, Tolerance);
  Record();
  PositionObject(1, -1.2f, 0.7f, 0.2f);
  Resolve();
  ExpectNear(Position(1), {-1.5f, 0.7f, 0.2f}, Tolerance);
  EXPECT_NEAR(LimbPositionX(1, 0), -1.5f, Tolerance);  // the world matrix follows
}

TEST_F(AutomaticTest, AStopGoesBackAndBoxesUndoTheirTurn) {
  Scene(1, {-1.6f, 0, 0});
  PositionObject(1, -1.3f, 0.4f, 0);
  RotateObject(1, 0, 30, 0);
  Resolve();
  ExpectNear(Position(1), {-1.6f, 0, 0}, Tolerance);
  EXPECT_EQ(ObjectAngleY(1), 30);  // a sphere keeps its turn

  SetObjectCollisionToBoxes(1);
  Record();
  PositionObject(1, -1.3f, 0, 0);
  RotateObject(1, 0, 60, 0);
  Resolve();
  ExpectNear(Position(1), {-1.6f, 0, 0}, Tolerance);
  EXPECT_EQ(ObjectAngleY(1), 30);
}

TEST_F(AutomaticTest, OnlyMovedObjectsInTheStepAreResolvedWhileTheSwitchIsOn) {
  Scene(1, {-1.6f, 0, 0});
  CollisionOff();
  PositionObject(1, -1.3f, 0, 0);
  Resolve();
  EXPECT_EQ(ObjectPositionX(1), -1.3f);
  CollisionOn();
  Record();  // the overlap is now where it was
  Resolve();
  EXPECT_EQ(ObjectPositionX(1), -1.3f);
  SetObjectCollisionOff(1);  // leaves the step
  PositionObject(1, 0, 0, 0);
  Frame();
  EXPECT_EQ(ObjectPositionX(1), 0);
}

TEST_F(AutomaticTest, TheCameraIsPushedOutOfObjectsAndDroppedWhenDeleted) {
  AutomaticCameraCollision(1, 0.5f, 0);  // no camera module: nothing happens
  EXPECT_EQ(Error(), 0);
  AutomaticCameraCollision(22000001, 0.5f, 0);
  EXPECT_EQ(Error(), 7201);
  TestCameras::Connect();
  AutomaticCameraCollision(7, 0.5f, 0);
  EXPECT_EQ(Error(), 7203);

  MakeObjectBox(2, 2, 2, 2);
  TestCameras::positions[1] = {0, 0, -1.6f};
  AutomaticCameraCollision(1, 0.5f, 0);
  Record();
  TestCameras::positions[1] = {0.3f, 0, -1.3f};
  Resolve();
  // The camera's box (0.5 wide, 1.65 tall) turns with nothing, so the wall's turned-box test
  // applies: the camera keeps its move along the front face and loses its move into it.
  ExpectNear(TestCameras::positions[1], {0.3f, 0, -1.6f}, Tolerance);
  EXPECT_EQ(TestCameras::placed, 1);

  TestCameras::deleted[1] = true;
  Record();
  TestCameras::positions[1] = {0, 0, 0};
  Resolve();
  EXPECT_EQ(TestCameras::placed, 1);
}

}  // namespace
}  // namespace vanta::test
