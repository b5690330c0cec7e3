// X files (text, binary and compressed) as objects: Frame objects become frames (nested ones
// children) with their FrameTransformMatrix as rest matrix, each Mesh the mesh of its frame (a
// further mesh of one frame, or a mesh outside any frame, gets a frame of its own), and the
// first AnimationSet the object's animation set, key times taken as animation frames.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/object3d/records.h"

namespace vanta::convert {

// Null when the file is not an X file, is broken or holds no frame or mesh.
std::unique_ptr<object3d::Object3D> ReadXFile(std::span<const std::uint8_t> bytes);

}  // namespace vanta::convert
