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

// Once a frame the session answers its peers (joins, acknowledgements, pings) and notices the
// ones that went silent, so a program that only draws frames stays in its session. What arrives
// stays in the session's queue until a command takes it, in order, as before.
void Update() {
  if (State().session) State().session->Poll();
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Multiplayer];
  entries.Constructor0 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
  table.frame.NetworkUpdate = Update;
}

}  // namespace vanta::multiplayer
