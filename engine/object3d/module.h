// The 3D object module's entries for the core's module table.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::object3d {

// Stores the module's entries in the core's module table (called by WireModules).
void Wire(core::ModuleTable& table);

}  // namespace vanta::object3d
