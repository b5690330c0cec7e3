// A controller's state in the extended joystick record: SDL axes 0-7 become X, Y, Z, the three
// rotations and the two sliders, each scaled from SDL's -32768 ... 32767 to the axis's range;
// hats become point-of-view angles; buttons 0x80 when down. Velocities, accelerations and forces
// are not reported and read 0.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/dinput/internal.h"

namespace vanta::dinput {
namespace {

constexpr std::uint32_t kCentred = 0xFFFFFFFFu;
constexpr int kPovCount = 4, kButtonCount = 128;

std::int32_t Scale(Sint16 value, const AxisRange& range) {
  const double span = static_cast<double>(range.maximum) - range.minimum;
  const double position = (static_cast<double>(value) + 32768.0) / 65535.0;
  return static_cast<std::int32_t>(std::lround(range.minimum + position * span));
}

std::uint32_t PovOf(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return kCentred;
  }
}

}  // namespace

void ReadJoystick(const Device& device, JoystickState& state) {
  std::memset(&state, 0, sizeof state);
  SDL_Joystick* joystick = device.joystick;
  std::int32_t* axes[kAxisCount] = {&state.x,  &state.y,  &state.z,         &state.rx,
                                    &state.ry, &state.rz, &state.slider[0], &state.slider[1]};
  // An axis the controller lacks rests in the middle of its range.
  const int axisCount = SDL_JoystickNumAxes(joystick);
  for (int axis = 0; axis < kAxisCount; ++axis)
    *axes[axis] = Scale(axis < axisCount ? SDL_JoystickGetAxis(joystick, axis) : 0,
                        device.ranges[axis]);
  const int hatCount = SDL_JoystickNumHats(joystick);
  for (int pov = 0; pov < kPovCount; ++pov)
    state.pov[pov] = pov < hatCount ? PovOf(SDL_JoystickGetHat(joystick, pov)) : kCentred;
  const int buttonCount = std::min(SDL_JoystickNumButtons(joystick), kButtonCount);
  for (int button = 0; button < buttonCount; ++button)
    state.buttons[button] = SDL_JoystickGetButton(joystick, button) ? 0x80 : 0;
}

}  // namespace vanta::dinput
