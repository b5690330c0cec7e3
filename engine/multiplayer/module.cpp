// The multiplayer module's entries.
#include "engine/multiplayer/module.h"

#include "engine/core/errors.h"
#include "engine/multiplayer/net_state.h"

namespace vanta::multiplayer {

void Constructor() {
  State().current = IncomingMessage{};
  State().present = false;
}

void Destructor() { Forget(); }

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Multiplayer];
  entries.Constructor0 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
}

}  // namespace vanta::multiplayer
