// Cameras seen on the screen and through their getters: automatic placement, moving and
// turning, a second camera's viewport, drawing into an image, and the error numbers.
#include <cmath>

#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

class CameraTest : public SceneTest {
 protected:
  // The front face of a 10-unit box at the origin, lit by light 0, seen straight on.
  const Rgb lit = Grey(DefaultAmbient + 255 * Lambert(0, 0, -1, 0.1f, -0.7f, 0.2f));
  static constexpr Rgb Green{0, 128, 0};  // backdrop of cameras 1 and up
  // Pixels per unit at distance d: half the screen's height spans tan(30.98 degrees) d.
  static float PixelsPerUnit(float distance) {
    return 240 / (std::tan(61.962135f / 2 * 3.14159265f / 180) * distance);
  }
};

TEST_F(CameraTest, FirstObjectPlacesTheCameraInFrontOfIt) {
  MakeObjectSphere(1, 20);  // set-up size 10: the camera goes to (0, 5, -30)
  EXPECT_FLOAT_EQ(CameraPositionX(), 0);
  EXPECT_FLOAT_EQ(CameraPositionY(), 5);
  EXPECT_FLOAT_EQ(CameraPositionZ(), -30);
  EXPECT_NEAR(CameraLookY() / CameraLookZ(), -5.0f / 30, 1e-4f);
  MakeObjectSphere(2, 1);  // size 0.5: z would be -1.5, and is kept at -2
  EXPECT_FLOAT_EQ(CameraPositionZ(), -2);
  AutoCameraOff();
  MakeObjectSphere(3, 100);
  EXPECT_FLOAT_EQ(CameraPositionZ(), -2);
  EXPECT_EQ(slot, 0);
}

TEST_F(CameraTest, MovingAndTurningTheCameraMovesThePicture) {
  MakeObjectBox(1, 10, 10, 10);
  PositionCamera(0, 0, -20);
  RotateCamera(0, 0, 0);
  EXPECT_TRUE(PixelNear(Frame(320, 240), lit, 3));
  // Ten units right, the face (15 away) has its middle 10 units left of the screen's middle.
  MoveCameraRight(10);
  EXPECT_FLOAT_EQ(CameraPositionX(), 10);
  const float middle = 320 - 10 * PixelsPerUnit(15);
  EXPECT_TRUE(PixelNear(Frame(320, 240), {0, 0, 128}, 0));
  EXPECT_TRUE(PixelNear(ReadPoint(static_cast<int>(middle), 240), lit, 3));
  // Right of the face the camera now sees the box's right side (x 187 ... 240 on the screen),
  // which light 0 does not reach: ambient light only.
  EXPECT_TRUE(PixelNear(ReadPoint(210, 240), Grey(DefaultAmbient), 3));
  PointCamera(0, 0, 0);  // turned back towards the box
  EXPECT_TRUE(PixelNear(Frame(320, 240), lit, 30));  // seen at a slant: only roughly as lit
  EXPECT_NEAR(CameraAngleY(), 360 - 26.565f, 0.01f);
  // Free flight: turning left by the same angle looks straight ahead again.
  PositionCamera(0, 0, -20);
  RotateCamera(0, 0, 0);
  TurnCameraRight(30);
  EXPECT_NEAR(CameraLookX(), std::sin(30 * 3.14159265f / 180), 1e-4f);
  TurnCameraLeft(30);
  EXPECT_NEAR(CameraLookX(), 0, 1e-4f);
  EXPECT_TRUE(PixelNear(Frame(320, 240), lit, 3));
  MoveCamera(5);
  EXPECT_NEAR(CameraPositionZ(), -15, 1e-4f);
  EXPECT_EQ(slot, 0);
}

TEST_F(CameraTest, ASecondCameraDrawsIntoItsViewAfterCameraZero) {
  MakeObjectBox(1, 10, 10, 10);
  PositionCamera(0, 0, -20);
  RotateCamera(0, 0, 0);
  MakeCamera(2);
  SetCameraView(2, 0, 0, 160, 120);
  PositionCamera(2, 0, 0, -20);
  EXPECT_TRUE(PixelNear(Frame(80, 60), lit, 3));     // camera 2's view of the box
  EXPECT_TRUE(PixelNear(ReadPoint(2, 2), Green, 0));  // its backdrop
  EXPECT_TRUE(PixelNear(ReadPoint(320, 240), lit, 3));  // camera 0 elsewhere
  EXPECT_TRUE(PixelNear(ReadPoint(600, 20), {0, 0, 128}, 0));
  CameraBackdropColour(2, 0xFF804000u);
  EXPECT_TRUE(PixelNear(Frame(2, 2), {128, 64, 0}, 0));
  DeleteCamera(2);
  EXPECT_TRUE(PixelNear(Frame(2, 2), {0, 0, 128}, 0));
  EXPECT_EQ(slot, 0);
}

TEST_F(CameraTest, ACameraDrawingIntoAnImageGivesATextureSpritesUse) {
  MakeObjectBox(1, 10, 10, 10);
  MakeCamera(1);
  PositionCamera(1, 0, 0, -20);
  SetCameraToImage(1, 5, 64, 64, 2);
  Sync();
  ASSERT_EQ(ImageExist(5), 1);
  PasteImage(5, 0, 0);  // drawn at once over the screen
  EXPECT_TRUE(PixelNear(ReadPoint(32, 32), lit, 3));
  EXPECT_TRUE(PixelNear(ReadPoint(2, 2), Green, 0));
  EXPECT_EQ(slot, 0);
}

TEST_F(CameraTest, PickingAndCameraCollisionUseTheCamerasThemselves) {
  MakeObjectBox(1, 2, 2, 2);
  PositionCamera(0, 0, 0, -10);
  PointCamera(0, 0, 0, 0);
  EXPECT_EQ(PickObject(320, 240, 1, 1), 1);
  EXPECT_NEAR(GetPickDistance(), 9, 1e-3);
  PositionCamera(0, 30, 0, -10);  // still looking along +z, now beside the box
  EXPECT_EQ(PickObject(320, 240, 1, 1), 0);

  // A camera walking into the box (front face at z = -1) is pushed back out by the automatic
  // step, which resolves a frame's moves at the start of the next.
  MakeCamera(1);
  PositionCamera(1, 0, 0, -5);
  AutomaticCameraCollision(1, 0.5f, 0);
  Sync();
  PositionCamera(1, 0, 0, -0.8f);
  Sync();
  Sync();
  EXPECT_LE(CameraPositionZ(1), -1.49f);
}

TEST_F(CameraTest, BadNumbersGiveTheirErrorsAndChangeNothing) {
  struct Case {
    const char* what;
    void (*command)();
    int error;
  };
  MakeCamera(1);
  const Case cases[] = {
      {"make camera 0", [] { MakeCamera(0); }, 7205},
      {"make a negative camera", [] { MakeCamera(-1); }, 7201},
      {"make camera 22000001", [] { MakeCamera(22000001); }, 7201},
      {"make camera 1 twice", [] { MakeCamera(1); }, 7202},
      {"delete camera 0", [] { DeleteCamera(0); }, 7205},
      {"delete a missing camera", [] { DeleteCamera(3); }, 7203},
      {"place a missing camera", [] { PositionCamera(4, 1, 2, 3); }, 7203},
      {"read a missing camera", [] { EXPECT_EQ(CameraPositionX(4), 0); }, 7203},
      {"image number 0", [] { SetCameraToImage(1, 0, 64, 64); }, 501},
      {"make light 0", [] { MakeLight(0); }, 7305},
      {"delete light 0", [] { DeleteLight(0); }, 7305},
      {"make light 22000001", [] { MakeLight(22000001); }, 7301},
      {"colour a missing light", [] { ColourLight(5, 1, 2, 3); }, 7303},
      {"kind of a missing light", [] { EXPECT_EQ(LightType(5), -1); }, 7303},
  };
  for (const Case& c : cases) {
    slot = 0;
    c.command();
    EXPECT_EQ(slot, c.error) << c.what;
  }
  EXPECT_EQ(LightExist(0), 1);
  slot = 0;
  MakeLight(1);
  MakeLight(1);
  EXPECT_EQ(slot, 7302);
  // Deleting the current camera sends the commands without a number back to camera 0.
  slot = 0;
  SetCurrentCamera(1);
  DeleteCamera(1);
  PositionCamera(1, 2, 3);
  EXPECT_EQ(slot, 0);
  EXPECT_FLOAT_EQ(CameraPositionZ(0), 3);
}

}  // namespace
}  // namespace vanta::test
