// The 2D drawing module's entries for the core's module table.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::draw2d {

// Stores the module's entries in the core's module table (called by WireModules).
void Wire(core::ModuleTable& table);

}  // namespace vanta::draw2d
