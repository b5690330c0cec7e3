// Controller queries: each reads the controller first; without one every value is 0.
#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {
namespace {

const dinput::JoystickState& Read() {
  input::RefreshJoystick();
  return input::State().joystickState;
}

int ButtonDown(int button) { return (Read().buttons[button] & 0x80) ? 1 : 0; }

}  // namespace

int JoystickUp() { return Read().y < 0 ? 1 : 0; }
int JoystickDown() { return Read().y > 0 ? 1 : 0; }
int JoystickLeft() { return Read().x < 0 ? 1 : 0; }
int JoystickRight() { return Read().x > 0 ? 1 : 0; }
int JoystickX() { return Read().x; }
int JoystickY() { return Read().y; }
int JoystickZ() { return Read().z; }
int JoystickFireA() { return ButtonDown(0); }
int JoystickFireB() { return ButtonDown(1); }
int JoystickFireC() { return ButtonDown(2); }
int JoystickFireD() { return ButtonDown(3); }

int JoystickButton(int button) {
  if (button < 0 || button > 31) {
    input::RefreshJoystick();
    return 0;
  }
  return ButtonDown(button);
}

int JoystickSliderA() { return Read().slider[0]; }
int JoystickSliderB() { return Read().slider[1]; }
int JoystickSliderC() { return Read().vslider[0]; }
int JoystickSliderD() { return Read().vslider[1]; }
int JoystickTwistX() { return Read().rx; }
int JoystickTwistY() { return Read().ry; }
int JoystickTwistZ() { return Read().rz; }

int JoystickHatAngle(int hat) {
  const dinput::JoystickState& state = Read();
  if (hat < 0 || hat > 3) return -1;
  return static_cast<int>(state.pov[hat]);
}

}  // namespace vanta
