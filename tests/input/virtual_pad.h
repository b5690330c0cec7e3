// An SDL virtual game controller with eight axes, four hats and forty buttons, held open so a
// test can move it.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace vanta::test {

// The pad stays attached and open from construction to destruction. Copies are deleted so no
// second destructor can detach it again.
class VirtualPad {
 public:
  explicit VirtualPad(const std::string& name) {
    // SDL counts subsystem inits, and the destructor's SDL_QuitSubSystem balances this one, so
    // pads can coexist with the engine's own use.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 8;
    desc.nbuttons = 40;
    desc.nhats = 4;
    desc.name = name.c_str();
    // On failure the index is −1. SDL_JoystickOpen then yields null and Ready() reports false.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // The instance ID is kept because device indexes shift as devices come and go; the destructor
    // searches by it.
    instance_ = SDL_JoystickGetDeviceInstanceID(index);
    joystick_ = SDL_JoystickOpen(index);
  }
  ~VirtualPad() {
    SDL_JoystickClose(joystick_);
    // A pad the test already detached is simply not found here.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Ready() const { return joystick_ != nullptr; }
  void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void Hat(int hat, Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, hat, value); }

 private:
  SDL_JoystickID instance_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace vanta::test
