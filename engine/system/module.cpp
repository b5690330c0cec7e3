// The system module's entries and state.
#include "engine/system/module.h"

#include "engine/core/errors.h"
#include "engine/system/system_state.h"
#include "platform/sys/library.h"

namespace vanta::system {

SystemState& State() {
  static SystemState state;
  return state;
}

CoreData& Core() {
  CoreData* core = State().core;
  return core ? *core : *GetCoreData();
}

void UnloadAllLibraries() {
  for (void*& library : State().libraries) {
    sys::CloseLibrary(library);
    library = nullptr;
  }
}

void Constructor() { UnloadAllLibraries(); }

void Destructor() {
  UnloadAllLibraries();
  State().core = nullptr;
}

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void PassCoreData(CoreData* data) { State().core = data; }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::System];
  entries.Constructor0 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
  entries.PassCoreData = PassCoreData;
}

}  // namespace vanta::system
