// The vector module's entries for the core's module table, and the state they set.
//
// The module keeps no device objects: its values survive a device reset untouched, and the
// viewport ProjectVector3 needs is read when the command runs (links.h). So it has neither a
// Constructor nor a RefreshD3D entry.
#pragma once

#include <cstdint>

#include "engine/core/module_table.h"
#include "vanta/core.h"

namespace vanta::vectors {

// Stores the module's entries in the core's module table (called by WireModules).
void Wire(core::ModuleTable& table);

void Destructor();                         // deletes every value; errors off again
void SetErrorHandler(std::int32_t* slot);  // where runtime errors go
void PassCoreData(CoreData* data);         // keeps the record; runtime errors on

bool ErrorsEnabled();  // after PassCoreData, until Destructor
CoreData* Core();      // the record PassCoreData gave, or null

}  // namespace vanta::vectors
