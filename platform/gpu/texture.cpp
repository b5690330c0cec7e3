// 2D textures: a mip chain in one GL texture, locked level by level.
#include <utility>

#include "platform/gpu/texture_levels.h"
#include "platform/gpu/textures.h"

namespace vanta::gpu {
namespace {

class GlTexture final : public Texture, public TextureStorageOwner {
 public:
  GlTexture(Device* device, std::unique_ptr<TextureLevels> levels)
      : Texture(device), levels_(std::move(levels)) {}

  std::uint32_t GetLevelCount() const override { return levels_->LevelCount(); }
  void GenerateMipSubLevels() override { levels_->GenerateMipSubLevels(); }
  SurfaceDesc GetLevelDesc(std::uint32_t level) const override { return levels_->LevelDesc(level); }
  Result GetSurfaceLevel(std::uint32_t level, Surface*& surface) override {
    return levels_->GetSurface(device_, *this, 0, level, surface);
  }
  Result LockRect(std::uint32_t level, LockedRect& locked, const Rect* rect,
                  std::uint32_t flags) override {
    return levels_->Lock(0, level, locked, rect, flags);
  }
  Result UnlockRect(std::uint32_t level) override { return levels_->Unlock(0, level); }
  SampledTexture& Storage() override { return *levels_; }

 private:
  std::unique_ptr<TextureLevels> levels_;
};

}  // namespace

Result CreateGlTexture2D(Device* device, const std::shared_ptr<GlContext>& context,
                         std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                         std::uint32_t usage, Format format, Pool pool, Texture*& texture) {
  texture = nullptr;
  std::unique_ptr<TextureLevels> storage;
  const Result result = TextureLevels::Create(context, GL_TEXTURE_2D, width, height, levels, usage,
                                              format, pool, storage);
  if (result == Result::Ok) texture = new GlTexture(device, std::move(storage));
  return result;
}

}  // namespace vanta::gpu
