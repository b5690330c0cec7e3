// The multiplayer module's entries for the core's module table.
//
// The module keeps one session at a time on the platform's session service (platform/net) and
// shows its players to the program as numbers 1 ... 255. It owns no device resources; its
// destructor leaves the session, so the other programs see this one go at once. The network is
// serviced by the commands and, without waiting, by the message pass of every frame.
#pragma once

#include <cstdint>

#include "engine/core/module_table.h"

namespace vanta::multiplayer {

void Wire(core::ModuleTable& table);  // stores the entries (called by WireModules)

void Constructor();                        // no current message
void Destructor();                         // as FreeNetGame
void SetErrorHandler(std::int32_t* slot);  // where runtime errors go
void Update();                             // the message pass's hook: services the session

}  // namespace vanta::multiplayer
