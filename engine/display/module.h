// The display's entries for the engine core.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::display {

// Stores the display's entries in the core's module table (called by WireModules).
void Wire(core::ModuleTable& table);

// Clears the whole render target to an ARGB colour (and the depth buffer when there is one).
void ClearScreen(Colour colour);

// At shut-down: a full-screen device is reset to a windowed one.
void RestoreWindowedOnExit();

}  // namespace vanta::display
