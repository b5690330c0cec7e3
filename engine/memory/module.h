// The memory-block module's entries for the core's module table.
//
// The module owns every memory block. Blocks are plain memory, so they survive device resets
// and the module has no RefreshD3D entry. The media conversions reach the bitmap, image, sound
// and mesh modules through media::Services(), which those modules fill when they are wired.
#pragma once

#include <cstdint>

#include "engine/core/module_table.h"

namespace vanta::memory {

void Wire(core::ModuleTable& table);  // stores the entries (called by WireModules)

void Constructor();                        // no blocks
void Destructor();                         // frees every block
void SetErrorHandler(std::int32_t* slot);  // where runtime errors go

}  // namespace vanta::memory
