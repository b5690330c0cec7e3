// The world module's entries for the core's module table.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::world {

void Wire(core::ModuleTable& table);  // called by WireModules

}  // namespace vanta::world
