// The automatic step frame by frame: sliding along and stopping at an obstacle, turns undone for
// boxes, the switch, and the camera pushed out through the camera services.
#include <random>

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

// A crowd of balls and boxes in the step, and a copy of it 1000 along x outside the step that
// the test resolves itself, testing every pair in order: both end in the same places.
TEST_F(AutomaticTest, ACrowdEndsWhereTestingEveryPairInOrderPutsIt) {
  constexpr int Count = 80, Copy = 100;
  constexpr float Apart = 1000;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> place(-4, 4), step(-0.6f, 0.6f);
  std::vector<maths::Vector3> to;
  for (int i = 1; i <= Count; ++i) {
    const maths::Vector3 p{place(random), place(random) * 0.25f, place(random)};
    to.push_back(p + maths::Vector3{step(random), step(random), step(random)});
    for (int id : {i, Copy + i}) {
      if (i % 3 == 0)
        MakeObjectBox(id, 1, 1.4f, 0.8f);
      else
        MakeObjectSphere(id, 1 + 0.1f * static_cast<float>(i % 4));
      PositionObject(id, p.x + (id > Copy ? Apart : 0), p.y, p.z);
    }
    AutomaticObjectCollision(i, 0, 0);
  }
  Record();
  for (int i = 1; i <= Count; ++i) {
    const maths::Vector3& p = to[static_cast<std::size_t>(i - 1)];
    PositionObject(i, p.x, p.y, p.z);
    PositionObject(Copy + i, p.x + Apart, p.y, p.z);
  }
  Resolve();
  int pushed = 0;
  for (int e = Copy + 1; e <= Copy + Count; ++e)
    for (int f = Copy + 1; f <= Copy + Count; ++f) {
      if (e == f || !ObjectCollision(e, f)) continue;
      const maths::Vector3 p = Position(e) - HitVector();
      PositionObject(e, p.x, p.y, p.z);
      ++pushed;
    }
  EXPECT_GT(pushed, 20);
  for (int i = 1; i <= Count; ++i)
    ExpectNear(Position(i) + maths::Vector3{Apart, 0, 0}, Position(Copy + i), 1e-3f);
}

TEST_F(AutomaticTest, TheCameraIsPushedOutOfObjectsAndDroppedWhenDeleted) {
  collision::ConnectCameras({});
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
