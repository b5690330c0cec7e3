// The input object: SDL's event, joystick and haptic services and the event watch; and the list
// of attached game controllers.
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

// SDL's services start once for the life of the process, as the window layer's do: quitting
// them would also stop the event loop the window layer relies on.
Object* CreateObject() {
  static const Object services = [] {
    Object started;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return started;
    // Controllers are read whether or not a window of ours has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    started.eventsReady = true;
    // Keyboard and mouse work without controllers; a machine without them lists none.
    started.joysticksReady = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    started.hapticsReady = started.joysticksReady && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    return started;
  }();
  if (!services.eventsReady) return nullptr;
  StartEventWatch();
  return new Object(services);
}

void ReleaseObject(Object* object) {
  if (!object) return;
  StopEventWatch();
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
