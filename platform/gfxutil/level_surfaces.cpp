// Level surfaces of 2D and cube textures.
#include "platform/gfxutil/level_surfaces.h"

namespace vanta::gfxutil {

bool LevelsOfTexture(gpu::BaseTexture* texture, LevelSurface& levels, std::uint32_t& faces) {
  if (auto* plain = dynamic_cast<gpu::Texture*>(texture)) {
    faces = 1;
    levels = [plain](std::uint32_t, std::uint32_t level, gpu::Surface*& surface) {
      return plain->GetSurfaceLevel(level, surface);
    };
    return true;
  }
  if (auto* cube = dynamic_cast<gpu::CubeTexture*>(texture)) {
    faces = 6;
    levels = [cube](std::uint32_t face, std::uint32_t level, gpu::Surface*& surface) {
      return cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), level, surface);
    };
    return true;
  }
  return false;
}

}  // namespace vanta::gfxutil
