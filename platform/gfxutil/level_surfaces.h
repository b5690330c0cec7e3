// One way to reach the level surfaces of 2D and cube textures alike, by face and level.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

// The surface of one face and level, with a reference added.
using LevelSurface = std::function<gpu::Result(std::uint32_t face, std::uint32_t level,
                                               gpu::Surface*& surface)>;

// The level surfaces of a 2D texture (one face) or cube texture (six); false for others.
bool LevelsOfTexture(gpu::BaseTexture* texture, LevelSurface& levels, std::uint32_t& faces);

}  // namespace vanta::gfxutil
