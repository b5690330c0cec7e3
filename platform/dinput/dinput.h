// platform/dinput: keyboard, mouse and game-controller devices with force feedback, on SDL2.
//
// Shaped after the input services the engine was designed for: an input object that creates
// devices; devices that take a data format and a cooperative level on a window, are acquired,
// and answer their whole state at the moment they are asked (keyboard: 256 bytes indexed by PC
// scan code, extended keys + 0x80; mouse: movement since the last read, wheel and four buttons;
// controllers: the 272-byte extended joystick record); controller enumeration by product name;
// force-feedback effects created, updated, started and stopped on a controller.
//
// Before changing it: keyboard and mouse state come from an SDL event watch, so they follow
// events the moment SDL queues them (reads pump SDL first) while the window layer still gets
// every event. A foreground device loses acquisition when its window loses the focus, and reads
// then fail until it is acquired again. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win.h"

namespace vanta::dinput {

// Results: 0 and other non-negative values succeed.
using Result = std::int32_t;
inline constexpr Result DI_OK = 0;
inline constexpr Result DIERR_GENERIC = static_cast<Result>(0x80004005u);
inline constexpr Result DIERR_UNSUPPORTED = static_cast<Result>(0x80004001u);
inline constexpr Result DIERR_INVALIDPARAM = static_cast<Result>(0x80070057u);
inline constexpr Result DIERR_NOTACQUIRED = static_cast<Result>(0x8007000Cu);
inline constexpr Result DIERR_INPUTLOST = static_cast<Result>(0x8007001Eu);
inline constexpr Result DIERR_OTHERAPPHASPRIO = static_cast<Result>(0x80070005u);
constexpr bool Succeeded(Result result) { return result >= 0; }

// Cooperative levels.
inline constexpr std::uint32_t DISCL_EXCLUSIVE = 0x1, DISCL_NONEXCLUSIVE = 0x2,
                               DISCL_FOREGROUND = 0x4, DISCL_BACKGROUND = 0x8;

// Data formats a device can be given; each matches one kind of device.
enum class DataFormat { Keyboard, Mouse, Joystick2 };

struct MouseState {  // 16 bytes
  std::int32_t x, y, z;      // movement since the last read; z in wheel units of 120 a notch
  std::uint8_t buttons[4];   // left, right, middle, first extra; 0x80 when down
};

struct JoystickState {  // 272 bytes
  std::int32_t x, y, z, rx, ry, rz;
  std::int32_t slider[2];
  std::uint32_t pov[4];  // hundredths of a degree clockwise from up; 0xFFFFFFFF centred
  std::uint8_t buttons[128];
  std::int32_t vx, vy, vz, vrx, vry, vrz, vslider[2];
  std::int32_t ax, ay, az, arx, ary, arz, aslider[2];
  std::int32_t fx, fy, fz, frx, fry, frz, fslider[2];
};
static_assert(sizeof(MouseState) == 16 && sizeof(JoystickState) == 272);

// Offsets of the axes in JoystickState, by which an axis range is set.
inline constexpr int DIJOFS_X = 0, DIJOFS_Y = 4, DIJOFS_Z = 8;

// The input object; null when it could not be made.
struct Object;
Object* CreateObject();
void ReleaseObject(Object* object);  // devices made from it must be released first

struct Controller {
  std::string productName;
  std::int32_t instance = 0;  // the controller for CreateJoystick
};
// Attached game controllers in enumeration order; with forceFeedbackOnly, only those that have
// force feedback.
std::vector<Controller> EnumerateControllers(Object* object, bool forceFeedbackOnly);

struct Device;
Device* CreateKeyboard(Object* object);
Device* CreateMouse(Object* object);
Device* CreateJoystick(Object* object, const Controller& controller);  // null once detached
void ReleaseDevice(Device* device);

Result SetDataFormat(Device* device, DataFormat format);
// `window` must be a live window; exclusive and background levels are accepted and shared.
Result SetCooperativeLevel(Device* device, win::Window window, std::uint32_t flags);
Result Acquire(Device* device);
Result Unacquire(Device* device);
Result Poll(Device* device);  // controllers: read the hardware; others: nothing to do
// Copies the state into `data`, whose size must be that of the data format.
Result GetDeviceState(Device* device, void* data, std::size_t size);
// Controllers: the range an axis (by offset) reports; every axis starts at 0 ... 65535.
Result SetAxisRange(Device* device, int axisOffset, std::int32_t minimum, std::int32_t maximum);
Result SetAutoCenter(Device* device, bool on);  // not acquired while it changes

// Force-feedback effects on a controller that has force feedback.
enum class EffectType { ConstantForce, Periodic, Damper };  // periodic: the first kind it has
inline constexpr std::uint32_t INFINITE_DURATION = 0xFFFFFFFFu;
struct EffectParameters {
  bool polar = true;                  // else cartesian
  std::int32_t direction[2] = {0, 0};  // polar: hundredths of a degree in [0]; cartesian: x, y
  std::uint32_t durationMicroseconds = INFINITE_DURATION;
  std::uint32_t gain = 10000;  // 0 ... 10000
  // Constant force and periodic effects: 0 ... 10000.
  std::int32_t magnitude = 0;
  std::int32_t offset = 0;  // periodic effects and conditions: -10000 ... 10000
  // Periodic effects.
  std::uint32_t periodMicroseconds = 0;
  std::uint32_t phase = 0;  // hundredths of a degree
  // Conditions, on both axes: coefficients -10000 ... 10000, saturations 0 ... 10000.
  std::int32_t positiveCoefficient = 0, negativeCoefficient = 0;
  std::uint32_t positiveSaturation = 0, negativeSaturation = 0;
  std::int32_t deadBand = 0;
};
struct Effect;
Result CreateEffect(Device* device, EffectType type, const EffectParameters& parameters,
                    Effect*& effect);
// New parameters; with start, the effect then plays from its beginning once.
Result SetEffectParameters(Effect* effect, const EffectParameters& parameters, bool start);
Result StartEffect(Effect* effect, std::uint32_t iterations);
Result StopEffect(Effect* effect);
void ReleaseEffect(Effect* effect);

// Moves the system cursor to client coordinates of a window.
void SetCursorPosition(win::Window window, int x, int y);

}  // namespace vanta::dinput
