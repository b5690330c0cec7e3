// What each draw layer puts on the screen: objects sharing device buffers, camera masks, hidden
// objects, ghosts added over what lies behind them, transparent objects drawn far to near, and
// locked objects that stay put while the camera moves.
#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

class LayersTest : public SceneTest {
 protected:
  // Two 10-unit boxes side by side, 20 units in front of the camera, unlit (their vertex colour,
  // white) on the navy backdrop.
  void SetUp() override {
    SceneTest::SetUp();
    AutoCameraOff();
    for (int id : {1, 2}) {
      MakeObjectBox(id, 10, 10, 10);
      PositionObject(id, id == 1 ? -8.0f : 8.0f, 0, 20);
      SetObjectLight(id, 0);
    }
  }
  static constexpr int Left = 220, Right = 420;  // screen x of each box's middle
};

TEST_F(LayersTest, DeletingOneOfTwoObjectsSharingBuffersLeavesTheOtherDrawn) {
  EXPECT_TRUE(PixelNear(Frame(Left, 240), Grey(255), 1));
  EXPECT_TRUE(PixelNear(ReadPoint(Right, 240), Grey(255), 1));
  DeleteObject(1);
  EXPECT_TRUE(PixelNear(Frame(Left, 240), {0, 0, 128}, 0));
  EXPECT_TRUE(PixelNear(ReadPoint(Right, 240), Grey(255), 1));
  MakeObjectSphere(3, 8);  // takes the place the box left
  PositionObject(3, -8, 0, 20);
  SetObjectLight(3, 0);
  EXPECT_TRUE(PixelNear(Frame(Left, 240), Grey(255), 1));
  EXPECT_TRUE(PixelNear(ReadPoint(Right, 240), Grey(255), 1));
}

TEST_F(LayersTest, HiddenObjectsAndCameraMasks) {
  HideObject(1);
  EXPECT_TRUE(PixelNear(Frame(Left, 240), {0, 0, 128}, 0));
  ShowObject(1);
  SetObjectMask(2, 1 << 1);  // camera 1 only
  EXPECT_TRUE(PixelNear(Frame(Left, 240), Grey(255), 1));
  EXPECT_TRUE(PixelNear(ReadPoint(Right, 240), {0, 0, 128}, 0));
}

TEST_F(LayersTest, GhostsAddTheirColourToWhatLiesBehind) {
  LoadPlainImage(1, "#404040");
  TextureObject(2, 1);
  GhostObjectOn(2, 2);  // source x source colour, plus the destination
  PositionObject(1, 8, 0, 40);  // a white box behind box 2, three times as wide and high
  ScaleObject(1, 300, 300, 100);
  EXPECT_TRUE(PixelNear(Frame(Right, 240), Grey(255), 1));  // white plus grey stays white
  HideObject(1);
  const float added = 64.0f * 64 / 255;
  EXPECT_TRUE(PixelNear(Frame(Right, 240), {added, added, 128 + added}, 2));
}

TEST_F(LayersTest, ALockedObjectKeepsItsPlaceOnTheScreen) {
  LockObjectOn(1);
  MoveCameraRight(30);
  EXPECT_TRUE(PixelNear(Frame(Left, 240), Grey(255), 1));  // still there
  EXPECT_TRUE(PixelNear(ReadPoint(Right, 240), {0, 0, 128}, 0));  // box 2 moved out of view
}

TEST_F(LayersTest, AnObjectWithAnEffectIsDrawnThroughItsPasses) {
  LoadEffect((std::string(VANTA_TEST_DATA) + "/effects/tint.fx").c_str(), 1, 0);
  ASSERT_EQ(slot, 0);
  SetObjectEffect(2, 1);
  // The effect's colour (its default tint) on box 2; box 1 keeps the fixed-function white.
  EXPECT_TRUE(PixelNear(Frame(Right, 240), {255, 128, 64}, 2));
  EXPECT_TRUE(PixelNear(Frame(Left, 240), Grey(255), 1));
  SetEffectConstantFloat(1, "Strength", 0.5f);
  EXPECT_TRUE(PixelNear(Frame(Right, 240), {128, 64, 32}, 2));
  DeleteEffect(1);
  EXPECT_TRUE(PixelNear(Frame(Right, 240), Grey(255), 1));
}

}  // namespace
}  // namespace vanta::test
