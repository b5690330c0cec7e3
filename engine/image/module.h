// The image module's entries for the core's module table.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::image {

// Stores the module's entries in the core's module table and its data services (WireModules).
void Wire(core::ModuleTable& table);

}  // namespace vanta::image
