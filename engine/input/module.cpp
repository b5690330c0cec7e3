// The input module: the keyboard, the mouse and one game controller read through the input
// object of platform/dinput, force-feedback effects on that controller, the mouse cursor, the
// clipboard and the registry commands. It keeps no per-frame loop: every query reads its device
// when it is called. Typed characters and the mouse position come from the window procedure
// through the core record.
//
// This file holds the module's state and entries. Device set-up is in devices.cpp, controller
// selection in controller_selection.cpp, the commands in the *_commands.cpp files.
#include "engine/input/module.h"

#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/memory_service.h"
#include "engine/input/input_state.h"

namespace vanta::input {
namespace {

InputState state;

void Constructor(core::Handle) {
  std::memset(state.keyboardState, 0, sizeof state.keyboardState);
  if (!state.object) state.object = dinput::CreateObject();
  if (!state.object) ShowRuntimeError("Unable to create DirectInput interface");
  ReleaseJoystick();
  state.selectedName.clear();
  state.selectedIndex = 0;
}

void Destructor() {
  ReleaseAllDevices();
  dinput::ReleaseObject(state.object);
  state = InputState{};
}

void PassCoreData(CoreData* data) {
  state.core = data;
  state.wheelPosition = 0;
  ReleaseAllDevices();
  // A failed set-up releases the input object, and then nothing further is set up.
  SetUpKeyboard();
  SetUpMouse();
  state.selectedName.clear();
  state.selectedIndex = 0;
  SelectJoystick();
}

}  // namespace

InputState& State() { return state; }

char* NewString(char* previous, std::string_view text) {
  core::Free(previous);
  char* copy = core::Allocate<char>(text.size() + 1);
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return copy;
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Input];
  entries.Constructor1 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = core::SetErrorPointer;
  entries.PassCoreData = PassCoreData;
}

}  // namespace vanta::input
