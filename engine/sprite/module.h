// The sprite module's entries for the core's module table.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::sprite {

// Stores the module's entries and frame hooks in the core's table and connects image pasting
// to the sprite renderer (WireModules, after the image module).
void Wire(core::ModuleTable& table);

}  // namespace vanta::sprite
