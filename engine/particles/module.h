// The particle module's entries for the core's module table.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::particles {

void Wire(core::ModuleTable& table);  // called by WireModules

}  // namespace vanta::particles
