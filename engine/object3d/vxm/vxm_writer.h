// Writing an object as an object file image (see vxm_blocks.h): every frame with its mesh,
// render switches, textures by name, material ranges, bones and morph frames, the first
// animation set and the custom data. Pictures are not stored, only their file names.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object3d/records.h"

namespace vanta::object3d::vxm {

std::vector<std::uint8_t> WriteObjectFile(const Object3D& object);

}  // namespace vanta::object3d::vxm
