// Mouse commands: the cursor's visibility and place, the position the window procedure keeps in
// the core record, and the wheel, buttons and movement read from the mouse.
#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {
namespace {

// The movement sum, which then starts again at 0.
int Take(std::int32_t& sum) {
  input::RefreshMouse();
  const std::int32_t value = sum;
  sum = 0;
  return value;
}

}  // namespace

void HideMouse() {
  CoreData* core = input::State().core;
  if (!core || core->MouseVisible != 1) return;
  core->MouseVisible = 0;
  win::ShowCursor(false);
}

void ShowMouse() {
  CoreData* core = input::State().core;
  if (!core || core->MouseVisible != 0) return;
  core->MouseVisible = 1;
  win::ShowCursor(true);
}

// (x, y) are in the program's coordinates, which the window procedure scales from the client
// area; the cursor goes to the client point that scales back to them, and the core record keeps
// (x, y) as they were given.
void PositionMouse(int x, int y) {
  CoreData* core = input::State().core;
  if (!core) return;
  const auto window = static_cast<win::Window>(core->WindowHandle);
  const win::Rect client = win::GetClientRect(window);
  int clientX = x, clientY = y;
  if (client.right > 0 && core->WindowWidth > 0)
    clientX = static_cast<int>(static_cast<float>(x) /
                               (static_cast<float>(core->WindowWidth) / static_cast<float>(client.right)));
  if (client.bottom > 0 && core->WindowHeight > 0)
    clientY = static_cast<int>(static_cast<float>(y) /
                               (static_cast<float>(core->WindowHeight) / static_cast<float>(client.bottom)));
  core->MouseX = x;
  core->MouseY = y;
  dinput::SetCursorPosition(window, clientX, clientY);
}

int GetMouseX() {
  input::RefreshMouse();
  const CoreData* core = input::State().core;
  return core ? core->MouseX : 0;
}

int GetMouseY() {
  input::RefreshMouse();
  const CoreData* core = input::State().core;
  return core ? core->MouseY : 0;
}

int MouseZ() {
  input::RefreshMouse();
  return input::State().wheelPosition;
}

int MouseClick() {
  input::RefreshMouse();
  const dinput::MouseState& mouse = input::State().mouseState;
  int mask = 0;
  for (int button = 0; button < 4; ++button)
    if (mouse.buttons[button] & 0x80) mask |= 1 << button;
  return mask;
}

int MouseMoveX() { return Take(input::State().moveX); }
int MouseMoveY() { return Take(input::State().moveY); }
int MouseMoveZ() { return Take(input::State().moveZ); }

}  // namespace vanta
