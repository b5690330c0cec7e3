// The bitmap module's entries for the core's module table and its memory-block data services.
#pragma once

#include <cstddef>

#include "engine/core/module_table.h"

namespace vanta::bitmap {

// Stores the module's entries in the core's module table and its pixel-data pair in the media
// data services (called by WireModules).
void Wire(core::ModuleTable& table);

// The memory-block services (see engine/shared/media_data.h).
void GetBitmapData(int id, int& width, int& height, int& depth, unsigned char*& buffer,
                   std::size_t& size, int mode);
void SetBitmapData(int id, int width, int height, int depth, const unsigned char* data,
                   std::size_t size);

}  // namespace vanta::bitmap
