// The input module's one state record and the helpers its command files share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dinput/dinput.h"
#include "vanta/core.h"

namespace vanta::input {

inline constexpr int kEffectSlots = 10;  // 1 up, 2 down, 3 left, 4 right, 5 angle, 6 periodic
                                         // short, 7 impact, 8 periodic long, 9 and 10 damper

struct InputState {
  CoreData* core = nullptr;
  dinput::Object* object = nullptr;
  dinput::Device* keyboard = nullptr;
  dinput::Device* mouse = nullptr;
  dinput::Device* joystick = nullptr;

  std::uint8_t keyboardState[256] = {};
  dinput::MouseState mouseState = {};
  std::int32_t wheelPosition = 0;  // every wheel movement since PassCoreData
  std::int32_t moveX = 0, moveY = 0, moveZ = 0;  // since the last MouseMoveX/Y/Z
  dinput::JoystickState joystickState = {};
  dinput::JoystickState rawJoystickState = {};

  std::string selectedName;  // empty accepts any controller
  std::int32_t selectedIndex = 0;
  std::string currentName;
  bool forceFeedback = false;
  dinput::Effect* effects[kEffectSlots + 1] = {};  // by slot number; [0] unused
};

InputState& State();

// Device reads every query starts with.
void RefreshKeyboard();
void RefreshMouse();
void RefreshJoystick();

// Device set-up and release (devices.cpp).
void ReleaseEffects();
void ReleaseJoystick();
void ReleaseAllDevices();  // effects, controller, keyboard and mouse
void SetUpKeyboard();
void SetUpMouse();
// Selects a controller by the stored name and index; true when one was selected.
bool SelectJoystick();

// A new text for the program through the core's allocator, after freeing `previous`.
char* NewString(char* previous, std::string_view text);

}  // namespace vanta::input
