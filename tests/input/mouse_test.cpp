// Mouse commands fed by real SDL mouse events, and the cursor commands.
#include "tests/input/input_fixture.h"

namespace vanta::test {
namespace {

TEST_F(InputTest, MovementSumsAreTakenOnceEach) {
  MouseMoveX(), MouseMoveY(), MouseMoveZ();
  PushMouseMotion(10, 10, 7, -3);
  PushMouseMotion(20, 12, 10, 2);
  EXPECT_EQ(MouseMoveX(), 17);
  EXPECT_EQ(MouseMoveX(), 0);
  // Y was summed by the reads above even though it was not asked for.
  EXPECT_EQ(MouseMoveY(), -1);
  EXPECT_EQ(MouseMoveY(), 0);
}

TEST_F(InputTest, WheelPositionKeepsGrowingWhileItsMovementIsTaken) {
  PushWheel(1);
  PushWheel(2);
  EXPECT_EQ(MouseZ(), 360);
  EXPECT_EQ(MouseMoveZ(), 360);
  EXPECT_EQ(MouseMoveZ(), 0);
  PushWheel(-1);
  EXPECT_EQ(MouseZ(), 240);
  EXPECT_EQ(MouseMoveZ(), -120);
}

TEST_F(InputTest, MouseClickMasksFourButtons) {
  struct {
    Uint8 button;
    int mask;
  } const buttons[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 4},
                       {SDL_BUTTON_X1, 8}};
  int held = 0;
  for (const auto& b : buttons) {
    PushMouseButton(true, b.button);
    held |= b.mask;
    EXPECT_EQ(MouseClick(), held);
  }
  PushMouseButton(false, SDL_BUTTON_LEFT);
  EXPECT_EQ(MouseClick(), held & ~1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(MouseClick(), 0);
}

TEST_F(InputTest, PositionMouseKeepsProgramCoordinatesInAStretchedWindow) {
  // The client area is half the size the program asked for: the cursor goes to the client
  // point the window procedure scales back to the same position.
  win::SetWindowPosition(core::MainWindow(), 0, 0, 320, 240, false);
  PositionMouse(100, 50);
  EXPECT_EQ(GetMouseX(), 100);
  EXPECT_EQ(GetMouseY(), 50);
  ProcessMessages();
  EXPECT_EQ(GetMouseX(), 100);
  EXPECT_EQ(GetMouseY(), 50);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 25);
}

TEST_F(InputTest, HideAndShowMouseActOnceEach) {
  HideMouse();
  HideMouse();
  EXPECT_EQ(GetCoreData()->MouseVisible, 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  ShowMouse();
  EXPECT_EQ(GetCoreData()->MouseVisible, 1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  ShowMouse();
  HideMouse();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  ShowMouse();
}

}  // namespace
}  // namespace vanta::test
