// The input object: starts SDL's event, joystick and haptic services and the event watch, and
// lists the attached game controllers.
#include "platform/dinput/internal.h"

namespace vanta::dinput {
namespace {

bool HasForceFeedback(int index) {
  if (RecorderFor(SDL_JoystickNameForIndex(index))) return true;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) return false;
  const bool haptic = SDL_JoystickIsHaptic(joystick) == SDL_TRUE;
  SDL_JoystickClose(joystick);
  return haptic;
}

}  // namespace

Object* CreateObject() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return nullptr;
  auto* object = new Object;
  // Controllers are read whether or not a window of ours has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Keyboard and mouse work without controllers; a machine without them lists none.
  object->joysticksReady = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  object->hapticsReady = object->joysticksReady && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  StartEventWatch();
  return object;
}

void ReleaseObject(Object* object) {
  if (!object) return;
  StopEventWatch();
  if (object->hapticsReady) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (object->joysticksReady) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  delete object;
}

std::vector<Controller> EnumerateControllers(Object* object, bool forceFeedbackOnly) {
  std::vector<Controller> controllers;
  if (!object || !object->joysticksReady) return controllers;
  SDL_JoystickUpdate();  // notice controllers attached since the last look
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (forceFeedbackOnly && !HasForceFeedback(index)) continue;
    const char* name = SDL_JoystickNameForIndex(index);
    controllers.push_back({name ? name : "", SDL_JoystickGetDeviceInstanceID(index)});
  }
  return controllers;
}

}  // namespace vanta::dinput
