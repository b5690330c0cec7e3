// The storage shared by 2D and cube textures: one GL texture and a SurfaceStore for every face and
// level, the level surfaces handed out (one per level, kept while referenced), and automatic mip
// generation. The renderer samples it as a SampledTexture.
#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/gl_context.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/sampled_texture.h"
#include "platform/gpu/surface.h"
#include "platform/gpu/surface_store.h"

namespace vanta::gpu {

class TextureLevels final : public SampledTexture {
 public:
  // `faces` is 1 for GL_TEXTURE_2D and 6 for GL_TEXTURE_CUBE_MAP. `levels` 0 asks for the full
  // chain; AutoGenMipMap keeps a full chain in GL but shows one level.
  static Result Create(const std::shared_ptr<GlContext>& context, GLenum bindTarget,
                       std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                       std::uint32_t usage, Format format, Pool pool,
                       std::unique_ptr<TextureLevels>& storage);

  std::uint32_t LevelCount() const { return visibleLevels_; }
  // The store of one face and level; null when out of range.
  SurfaceStore* Store(std::uint32_t face, std::uint32_t level);
  SurfaceDesc LevelDesc(std::uint32_t level) const;
  Result Lock(std::uint32_t face, std::uint32_t level, LockedRect& locked, const Rect* rect,
              std::uint32_t flags);
  Result Unlock(std::uint32_t face, std::uint32_t level);
  // The level's surface (the same object while it is referenced), with a reference added.
  Result GetSurface(Device* device, Resource& container, std::uint32_t face, std::uint32_t level,
                    Surface*& surface);

  void GenerateMipSubLevels();
  GlTextureBinding Binding() const override;
  bool PrepareForSampling() override;

 private:
  TextureLevels() = default;
  std::uint64_t TopLevelVersion() const;

  std::shared_ptr<GlContext> context_;
  GLenum bindTarget_ = GL_TEXTURE_2D;
  GlName texture_;
  const GlPixelFormat* gl_ = nullptr;
  std::uint32_t faces_ = 1, glLevels_ = 1, visibleLevels_ = 1;
  bool autoGenerate_ = false;
  std::uint64_t generatedVersion_ = 0;
  std::vector<std::unique_ptr<SurfaceStore>> stores_;  // face by face, level by level
  std::vector<GlSurface*> surfaces_;                   // live level surfaces, same order
};

}  // namespace vanta::gpu
