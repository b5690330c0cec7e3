// Creation of 2D, cube and volume textures (texture.cpp, cube_texture.cpp, volume_texture.cpp).
#pragma once

#include <memory>

#include "platform/gpu/gl_context.h"
#include "platform/gpu/gpu.h"

namespace vanta::gpu {

Result CreateGlTexture2D(Device* device, const std::shared_ptr<GlContext>& context,
                         std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                         std::uint32_t usage, Format format, Pool pool, Texture*& texture);
Result CreateGlCubeTexture(Device* device, const std::shared_ptr<GlContext>& context,
                           std::uint32_t edge, std::uint32_t levels, std::uint32_t usage,
                           Format format, Pool pool, CubeTexture*& texture);
Result CreateGlVolumeTexture(Device* device, const std::shared_ptr<GlContext>& context,
                             std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                             std::uint32_t levels, std::uint32_t usage, Format format, Pool pool,
                             VolumeTexture*& texture);

}  // namespace vanta::gpu
