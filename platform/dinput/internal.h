// platform/dinput internals shared by its source files: the records behind the handles, the state
// the SDL event watch keeps, and where force-feedback effects are sent. Never included by the
// engine.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/dinput/dinput.h"

namespace vanta::dinput {

inline constexpr Result DIERR_ACQUIRED = static_cast<Result>(0x800700AAu);

struct Object {
  bool eventsReady = false;     // SDL's event subsystem started
  bool joysticksReady = false;  // SDL's joystick subsystem started
  bool hapticsReady = false;    // SDL's haptic subsystem started
};

struct RecordingHaptic;  // testing.cpp

// Where a controller's effects go: its SDL haptic device, or a recorder in tests.
struct HapticOutput {
  SDL_Haptic* device = nullptr;
  RecordingHaptic* recorder = nullptr;
  bool Present() const { return device || recorder; }
};

enum class DeviceKind { Keyboard, Mouse, Joystick };

inline constexpr int kAxisCount = 8;  // X, Y, Z, three rotations, two sliders

struct AxisRange {
  std::int32_t minimum = 0, maximum = 65535;
};

struct Device {
  DeviceKind kind = DeviceKind::Keyboard;
  bool formatSet = false;
  std::uint32_t cooperation = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
  std::uint32_t windowId = 0;  // SDL id of the cooperation window
  bool acquired = false;
  std::uint64_t focusLossesAtAcquire = 0;
  // Controllers.
  SDL_Joystick* joystick = nullptr;
  HapticOutput haptic;
  AxisRange ranges[kAxisCount];
  std::vector<Effect*> effects;
};

struct Effect {
  Device* device = nullptr;
  EffectType type = EffectType::ConstantForce;
  int id = -1;  // the effect on the output
};

// --- Event watch (event_watch.cpp) ---
void StartEventWatch();
void StopEventWatch();
// Lets SDL queue what the window system has sent, so the watch sees it.
void PumpSdlEvents();
const std::uint8_t* KeyboardKeys();  // 256 bytes, 0x80 for a key that is down
// The mouse movement since the last call, and the buttons now; the movement starts again at 0.
MouseState TakeMouseState();
void ForgetMouseMovement();
// How often a window has lost the focus, and whether it has it now (windows never heard of
// count as focused).
std::uint64_t FocusLosses(std::uint32_t windowId);
bool HasFocus(std::uint32_t windowId);

// --- Scan codes (scan_codes.cpp) ---
int ScanCodeOf(SDL_Scancode scancode);  // PC scan code, extended keys + 0x80; 0 for none

// --- Controllers (joystick_state.cpp) ---
void ReadJoystick(const Device& device, JoystickState& state);

// --- Force-feedback output (haptic_output.cpp) ---
std::uint32_t SupportedEffects(const HapticOutput& output);  // SDL_HAPTIC_ bits
int NewEffect(const HapticOutput& output, SDL_HapticEffect& effect);  // id, or -1
bool UpdateEffect(const HapticOutput& output, int id, SDL_HapticEffect& effect);
bool RunEffect(const HapticOutput& output, int id, std::uint32_t iterations);
bool StopOutputEffect(const HapticOutput& output, int id);
void DestroyEffect(const HapticOutput& output, int id);
bool SetAutocenter(const HapticOutput& output, int percent);
void CloseOutput(HapticOutput& output);
// Tests: the recorder for a controller of this name, or null.
RecordingHaptic* RecorderFor(const char* productName);

}  // namespace vanta::dinput
