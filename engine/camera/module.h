// The camera module's entries for the core's module table and its frame hooks.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::camera {

// Stores the module's entries and camera-pass hooks (called by WireModules).
void Wire(core::ModuleTable& table);

}  // namespace vanta::camera
