// Cube textures: six square faces, each with its mip chain, in one GL cube map.
#include <utility>

#include "platform/gpu/texture_levels.h"
#include "platform/gpu/textures.h"

namespace vanta::gpu {
namespace {

class GlCubeTexture final : public CubeTexture, public TextureStorageOwner {
 public:
  GlCubeTexture(Device* device, std::unique_ptr<TextureLevels> levels)
      : CubeTexture(device), levels_(std::move(levels)) {}

  std::uint32_t GetLevelCount() const override { return levels_->LevelCount(); }
  void GenerateMipSubLevels() override { levels_->GenerateMipSubLevels(); }
  SurfaceDesc GetLevelDesc(std::uint32_t level) const override { return levels_->LevelDesc(level); }
  Result GetCubeMapSurface(CubeFace face, std::uint32_t level, Surface*& surface) override {
    return levels_->GetSurface(device_, *this, static_cast<std::uint32_t>(face), level, surface);
  }
  Result LockRect(CubeFace face, std::uint32_t level, LockedRect& locked, const Rect* rect,
                  std::uint32_t flags) override {
    return levels_->Lock(static_cast<std::uint32_t>(face), level, locked, rect, flags);
  }
  Result UnlockRect(CubeFace face, std::uint32_t level) override {
    return levels_->Unlock(static_cast<std::uint32_t>(face), level);
  }
  SampledTexture& Storage() override { return *levels_; }

 private:
  std::unique_ptr<TextureLevels> levels_;
};

}  // namespace

Result CreateGlCubeTexture(Device* device, const std::shared_ptr<GlContext>& context,
                           std::uint32_t edge, std::uint32_t levels, std::uint32_t usage,
                           Format format, Pool pool, CubeTexture*& texture) {
  texture = nullptr;
  std::unique_ptr<TextureLevels> storage;
  const Result result = TextureLevels::Create(context, GL_TEXTURE_CUBE_MAP, edge, edge, levels,
                                              usage, format, pool, storage);
  if (result == Result::Ok) texture = new GlCubeTexture(device, std::move(storage));
  return result;
}

}  // namespace vanta::gpu
