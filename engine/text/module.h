// The text module's entries for the engine core.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::text {

// Stores the text module's entries in the core's module table (called by WireModules).
void Wire(core::ModuleTable& table);

}  // namespace vanta::text
