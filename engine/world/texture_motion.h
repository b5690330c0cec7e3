// The texture-coordinate motion of a shader stage (its tcMod list) at a moment, as the device's
// 2D texture matrix: (u, v, 1, 0) times the matrix gives the moved coordinates. Each entry
// applies to the coordinates the entries before it gave: scroll moves them by speed × seconds
// (only the fraction matters, textures repeat), scale multiplies them, rotate turns them about
// the texture's centre (0.5, 0.5) by degrees a second.
#pragma once

#include <vector>

#include "engine/world/shader_script.h"
#include "platform/gpu/gpu.h"

namespace vanta::world {

gpu::Matrix TextureMotion(const std::vector<TcMod>& mods, float seconds);

}  // namespace vanta::world
