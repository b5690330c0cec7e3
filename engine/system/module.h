// The system module's entries for the core's module table.
//
// The module owns the library slots. It keeps no device objects, so it has no RefreshD3D entry.
#pragma once

#include <cstdint>

#include "engine/core/module_table.h"
#include "vanta/core.h"

namespace vanta::system {

void Wire(core::ModuleTable& table);  // stores the entries (called by WireModules)

void Constructor();                        // every slot empty
void Destructor();                         // unloads every library
void SetErrorHandler(std::int32_t* slot);  // where runtime errors go
void PassCoreData(CoreData* data);         // the record the commands read and write

}  // namespace vanta::system
