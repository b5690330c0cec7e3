// Reading an object file image (see vxm_blocks.h) into an object that is not yet set up. Every
// read goes through the bounds-checked reader; counts are trusted only as far as the bytes
// behind them reach, and nesting deeper than kMaxNesting lists is refused, so a broken or
// hostile file gives no object instead of a crash or a huge allocation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/object3d/records.h"

namespace vanta::object3d::vxm {

inline constexpr int kMaxNesting = 4096;

// Null when the magic text is wrong, the data ends inside a block, a mesh's parts disagree
// (vertex bytes, index count, an index past the vertices, a layout the device cannot take) or
// there is no frame.
std::unique_ptr<Object3D> ReadObjectFile(std::span<const std::uint8_t> bytes);

}  // namespace vanta::object3d::vxm
