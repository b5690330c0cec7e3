// The storage of volume textures: one GL_TEXTURE_3D holding the mip chain, and a CPU copy of each
// level (its slices one after another, each with row 0 at the top, in the exact byte layout of
// the format; DXT slices as rows of 4 x 4 blocks).
//
// GL never writes a volume (volumes cannot be render targets), so the CPU copy is always current
// and is never read back. Unlocks note the box they wrote; before the next draw that samples the
// texture, each level sends GL the box enclosing what was written since its last upload. A new
// level counts as wholly written, so GL starts with the CPU copy's zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/gl_context.h"
#include "platform/gpu/sampled_texture.h"

namespace vanta::gpu {

class VolumeLevels final : public SampledTexture {
 public:
  // `levels` 0 asks for the full chain, down to 1 x 1 x 1.
  static Result Create(const std::shared_ptr<GlContext>& context, std::uint32_t width,
                       std::uint32_t height, std::uint32_t depth, std::uint32_t levels,
                       std::uint32_t usage, Format format, Pool pool,
                       std::unique_ptr<VolumeLevels>& storage);

  std::uint32_t LevelCount() const { return static_cast<std::uint32_t>(levels_.size()); }
  VolumeDesc LevelDesc(std::uint32_t level) const;  // empty when out of range
  Result Lock(std::uint32_t level, LockedBox& locked, const Box* box, std::uint32_t flags);
  Result Unlock(std::uint32_t level);

  GlTextureBinding Binding() const override;
  bool PrepareForSampling() override;

 private:
  struct Level {
    VolumeDesc desc;
    std::size_t rowPitch = 0, slicePitch = 0;
    std::unique_ptr<std::uint8_t[]> memory;
    Box written;  // written on the CPU side and not yet sent; empty (front == back) when none
    bool locked = false;
    Box lockedBox;
    std::uint32_t lockFlags = 0;
  };

  VolumeLevels() = default;
  void MakeGlTexture();
  void Upload(GLint index, const Level& level);

  std::shared_ptr<GlContext> context_;
  const GlPixelFormat* gl_ = nullptr;
  GlName texture_;
  std::vector<Level> levels_;
};

}  // namespace vanta::gpu
