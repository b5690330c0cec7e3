// Devices: creation, data format, cooperative level, acquisition and state reads for the
// keyboard, the mouse and controllers. A foreground device loses acquisition whenever its window
// loses the focus and cannot be acquired again until the window has it back.
#include <cstring>

#include "platform/dinput/internal.h"

namespace vanta::dinput {
namespace {

// Checks only that an input object was given; the object itself is not stored in the device.
Device* NewDevice(Object* object, DeviceKind kind) {
  if (!object) return nullptr;
  auto* device = new Device;
  device->kind = kind;
  return device;
}

bool Foreground(const Device& device) { return (device.cooperation & DISCL_FOREGROUND) != 0; }

// False once a foreground device's window lost the focus after the device was acquired.
bool StillAcquired(Device& device) {
  // Compares counts rather than asking about focus now, so a focus loss followed by regaining
  // focus still ends acquisition until Acquire is called again.
  if (device.acquired && Foreground(device) &&
      FocusLosses(device.windowId) != device.focusLossesAtAcquire)
    device.acquired = false;
  return device.acquired;
}

// The exact byte size GetDeviceState demands: the keyboard reads 256 bytes, one per key. A format
// outside the switch gives 0, which no call can match.
std::size_t StateSize(DataFormat format) {
  switch (format) {
    case DataFormat::Keyboard:
      return 256;
    case DataFormat::Mouse:
      return sizeof(MouseState);
    case DataFormat::Joystick2:
      return sizeof(JoystickState);
  }
  return 0;
}

// Each kind accepts exactly one data format; SetDataFormat and GetDeviceState both depend on this
// pairing.
DataFormat FormatOf(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Keyboard:
      return DataFormat::Keyboard;
    case DeviceKind::Mouse:
      return DataFormat::Mouse;
    case DeviceKind::Joystick:
      break;
  }
  return DataFormat::Joystick2;
}

}  // namespace

Device* CreateKeyboard(Object* object) { return NewDevice(object, DeviceKind::Keyboard); }

Device* CreateMouse(Object* object) { return NewDevice(object, DeviceKind::Mouse); }

Device* CreateJoystick(Object* object, const Controller& controller) {
  if (!object || !object->joysticksReady) return nullptr;
  const int count = SDL_NumJoysticks();
  int index = 0;
  while (index < count && SDL_JoystickGetDeviceInstanceID(index) != controller.instance) ++index;
  if (index == count) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) return nullptr;
  Device* device = NewDevice(object, DeviceKind::Joystick);
  device->joystick = joystick;
  // A recorder found for the joystick's name takes the haptic output; an SDL haptic device is
  // opened only when there is no recorder.
  device->haptic.recorder = RecorderFor(SDL_JoystickName(joystick));
  if (!device->haptic.recorder && object->hapticsReady && SDL_JoystickIsHaptic(joystick))
    device->haptic.device = SDL_HapticOpenFromJoystick(joystick);
  return device;
}

void ReleaseDevice(Device* device) {
  if (!device) return;
  // Effects die with their device.
  while (!device->effects.empty()) ReleaseEffect(device->effects.back());
  CloseOutput(device->haptic);
  if (device->joystick) SDL_JoystickClose(device->joystick);
  delete device;
}

// Settings cannot change while acquired; formatSet is the precondition Acquire checks.
Result SetDataFormat(Device* device, DataFormat format) {
  if (!device || format != FormatOf(device->kind)) return DIERR_INVALIDPARAM;
  if (device->acquired) return DIERR_ACQUIRED;
  device->formatSet = true;
  return DI_OK;
}

Result SetCooperativeLevel(Device* device, win::Window window, std::uint32_t flags) {
  // Exactly one flag of each pair must be set: FOREGROUND | NONEXCLUSIVE passes, while FOREGROUND
  // | BACKGROUND or no sharing flag is rejected.
  const bool oneSharing = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
  const bool oneFocus = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
  auto* sdlWindow = static_cast<SDL_Window*>(win::NativeWindow(window));
  if (!device || !oneSharing || !oneFocus || !sdlWindow) return DIERR_INVALIDPARAM;
  if (device->acquired) return DIERR_ACQUIRED;
  device->cooperation = flags;
  // The window is kept by SDL ID, which the focus counters are keyed by.
  device->windowId = SDL_GetWindowID(sdlWindow);
  return DI_OK;
}

Result Acquire(Device* device) {
  if (!device || !device->formatSet) return DIERR_INVALIDPARAM;
  // Events are pumped first so the focus-loss count and focus state are current.
  PumpSdlEvents();
  if (StillAcquired(*device)) return DI_OK;
  if (Foreground(*device) && !HasFocus(device->windowId)) return DIERR_OTHERAPPHASPRIO;
  if (device->joystick && !SDL_JoystickGetAttached(device->joystick)) return DIERR_INPUTLOST;
  device->acquired = true;
  // This count is the baseline StillAcquired compares against later.
  device->focusLossesAtAcquire = FocusLosses(device->windowId);
  // Clears the mouse movement gathered before acquisition so that it does not appear in the first
  // read.
  if (device->kind == DeviceKind::Mouse) ForgetMouseMovement();
  return DI_OK;
}

Result Unacquire(Device* device) {
  if (!device) return DIERR_INVALIDPARAM;
  device->acquired = false;
  return DI_OK;
}

Result Poll(Device* device) {
  if (!device) return DIERR_INVALIDPARAM;
  if (!StillAcquired(*device)) return DIERR_NOTACQUIRED;
  if (device->joystick) {
    // Refreshes SDL's joystick state; an unplugged joystick drops acquisition, and Acquire then
    // fails with DIERR_INPUTLOST.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(device->joystick)) {
      device->acquired = false;
      return DIERR_INPUTLOST;
    }
  }
  return DI_OK;
}

Result GetDeviceState(Device* device, void* data, std::size_t size) {
  if (!device || !data || size != StateSize(FormatOf(device->kind))) return DIERR_INVALIDPARAM;
  PumpSdlEvents();
  const bool wasAcquired = device->acquired;
  // A device that was acquired until this check reports lost input; one never acquired reports not
  // acquired.
  if (!StillAcquired(*device)) return wasAcquired ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
  switch (device->kind) {
    case DeviceKind::Keyboard:
      std::memcpy(data, KeyboardKeys(), size);
      break;
    case DeviceKind::Mouse: {
      const MouseState mouse = TakeMouseState();
      std::memcpy(data, &mouse, size);
      break;
    }
    case DeviceKind::Joystick:
      if (!SDL_JoystickGetAttached(device->joystick)) {
        device->acquired = false;
        return DIERR_INPUTLOST;
      }
      ReadJoystick(*device, *static_cast<JoystickState*>(data));
      break;
  }
  return DI_OK;
}

Result SetAxisRange(Device* device, int axisOffset, std::int32_t minimum, std::int32_t maximum) {
  // axisOffset is a byte offset into 4-byte axis fields: offset 8 selects axis 2, and offset 6 is
  // rejected. Unlike the other settings, this one is allowed while the device is acquired.
  const int axis = axisOffset / 4;
  if (!device || device->kind != DeviceKind::Joystick || axisOffset % 4 != 0 || axis < 0 ||
      axis >= kAxisCount || minimum >= maximum)
    return DIERR_INVALIDPARAM;
  device->ranges[axis] = {minimum, maximum};
  return DI_OK;
}

Result SetAutoCenter(Device* device, bool on) {
  if (!device || device->kind != DeviceKind::Joystick) return DIERR_INVALIDPARAM;
  if (device->acquired) return DIERR_ACQUIRED;
  if (!(SupportedEffects(device->haptic) & SDL_HAPTIC_AUTOCENTER)) return DIERR_UNSUPPORTED;
  // On maps to full strength 100, off to 0.
  return SetAutocenter(device->haptic, on ? 100 : 0) ? DI_OK : DIERR_GENERIC;
}

}  // namespace vanta::dinput
