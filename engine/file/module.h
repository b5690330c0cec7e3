// The file module's entries for the core's module table.
//
// The module owns the numbered open files, the folder search and the shared blocks this process
// opened. It keeps no device objects, so it has no RefreshD3D entry.
#pragma once

#include <cstdint>

#include "engine/core/module_table.h"
#include "vanta/core.h"

namespace vanta::file {

void Wire(core::ModuleTable& table);  // stores the entries (called by WireModules)

void Constructor();                        // every number closed, no search
void Destructor();                         // ends the search, closes every file and shared block
void SetErrorHandler(std::int32_t* slot);  // where runtime errors go
void PassCoreData(CoreData* data);         // the record whose services the commands use

}  // namespace vanta::file
