// Keyboard and mouse set-up, the reads every query starts with, and releasing devices. A set-up
// step that fails releases every device and the input object and shows what failed; the module
// then sets nothing else up and its commands answer 0.
#include <cstring>

#include "engine/core/errors.h"
#include "engine/input/input_state.h"

namespace vanta::input {
namespace {

win::Window CoreWindow() {
  const CoreData* core = State().core;
  return core ? static_cast<win::Window>(core->WindowHandle) : nullptr;
}

void FailSetUp(const char* text) {
  ReleaseAllDevices();
  dinput::ReleaseObject(State().object);
  State().object = nullptr;
  ShowRuntimeError(text);
}

constexpr std::uint32_t kSharedForeground = dinput::DISCL_NONEXCLUSIVE | dinput::DISCL_FOREGROUND;

}  // namespace

void ReleaseEffects() {
  for (dinput::Effect*& effect : State().effects) {
    dinput::ReleaseEffect(effect);
    effect = nullptr;
  }
}

void ReleaseJoystick() {
  InputState& s = State();
  ReleaseEffects();
  if (s.joystick) dinput::Unacquire(s.joystick);
  dinput::ReleaseDevice(s.joystick);
  s.joystick = nullptr;
  s.forceFeedback = false;
}

void ReleaseAllDevices() {
  InputState& s = State();
  ReleaseJoystick();
  for (dinput::Device** device : {&s.keyboard, &s.mouse}) {
    if (*device) dinput::Unacquire(*device);
    dinput::ReleaseDevice(*device);
    *device = nullptr;
  }
}

void SetUpKeyboard() {
  InputState& s = State();
  if (!s.object) return;
  s.keyboard = dinput::CreateKeyboard(s.object);
  if (!s.keyboard) return FailSetUp("Unable to access keyboard for input library");
  if (!dinput::Succeeded(dinput::SetDataFormat(s.keyboard, dinput::DataFormat::Keyboard)))
    return FailSetUp("Failed to set data format for keyboard in input library");
  if (!dinput::Succeeded(dinput::SetCooperativeLevel(s.keyboard, CoreWindow(), kSharedForeground)))
    return FailSetUp("Failed to set cooperative level for keyboard in input library");
  dinput::Acquire(s.keyboard);
}

void SetUpMouse() {
  InputState& s = State();
  if (!s.object) return;
  s.mouse = dinput::CreateMouse(s.object);
  if (!s.mouse) return FailSetUp("Unable to access mouse for input library");
  if (!dinput::Succeeded(dinput::SetCooperativeLevel(s.mouse, CoreWindow(), kSharedForeground)))
    return FailSetUp("Failed to set cooperative level for mouse in input library");
  if (!dinput::Succeeded(dinput::SetDataFormat(s.mouse, dinput::DataFormat::Mouse)))
    return FailSetUp("Failed to set data format for mouse in input library");
  dinput::Acquire(s.mouse);
}

void RefreshKeyboard() {
  InputState& s = State();
  if (!s.keyboard) return;
  if (dinput::Succeeded(
          dinput::GetDeviceState(s.keyboard, s.keyboardState, sizeof s.keyboardState)))
    return;
  // A lost keyboard reads as all keys up until it is acquired again.
  dinput::Acquire(s.keyboard);
  std::memset(s.keyboardState, 0, sizeof s.keyboardState);
}

void RefreshMouse() {
  InputState& s = State();
  if (!s.mouse) return;
  auto read = [&s] {
    return dinput::Succeeded(dinput::GetDeviceState(s.mouse, &s.mouseState, sizeof s.mouseState));
  };
  if (!read()) {
    dinput::Acquire(s.mouse);
    if (!read()) {
      s.mouseState = {};
      return;
    }
  }
  s.moveX += s.mouseState.x;
  s.moveY += s.mouseState.y;
  s.moveZ += s.mouseState.z;
  s.wheelPosition += s.mouseState.z;
}

void RefreshJoystick() {
  InputState& s = State();
  if (!s.joystick) {
    s.rawJoystickState = {};
  } else {
    // A lost controller keeps its last state: a failed read leaves the buffer alone.
    if (!dinput::Succeeded(dinput::Poll(s.joystick))) dinput::Acquire(s.joystick);
    dinput::GetDeviceState(s.joystick, &s.rawJoystickState, sizeof s.rawJoystickState);
  }
  s.joystickState = s.rawJoystickState;
}

}  // namespace vanta::input
