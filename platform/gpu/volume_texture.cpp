// Volume textures: a mip chain of volumes in one GL 3D texture, locked box by box.
#include <utility>

#include "platform/gpu/textures.h"
#include "platform/gpu/volume_levels.h"

namespace vanta::gpu {
namespace {

class GlVolumeTexture final : public VolumeTexture, public TextureStorageOwner {
 public:
  GlVolumeTexture(Device* device, std::unique_ptr<VolumeLevels> levels)
      : VolumeTexture(device), levels_(std::move(levels)) {}

  std::uint32_t GetLevelCount() const override { return levels_->LevelCount(); }
  // Volumes have no generated mips, so there is nothing to generate.
  void GenerateMipSubLevels() override {}
  VolumeDesc GetLevelDesc(std::uint32_t level) const override { return levels_->LevelDesc(level); }
  Result LockBox(std::uint32_t level, LockedBox& locked, const Box* box,
                 std::uint32_t flags) override {
    return levels_->Lock(level, locked, box, flags);
  }
  Result UnlockBox(std::uint32_t level) override { return levels_->Unlock(level); }
  SampledTexture& Storage() override { return *levels_; }

 private:
  std::unique_ptr<VolumeLevels> levels_;
};

}  // namespace

Result CreateGlVolumeTexture(Device* device, const std::shared_ptr<GlContext>& context,
                             std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                             std::uint32_t levels, std::uint32_t usage, Format format, Pool pool,
                             VolumeTexture*& texture) {
  texture = nullptr;
  std::unique_ptr<VolumeLevels> storage;
  const Result result = VolumeLevels::Create(context, width, height, depth, levels, usage, format,
                                             pool, storage);
  if (result == Result::Ok) texture = new GlVolumeTexture(device, std::move(storage));
  return result;
}

}  // namespace vanta::gpu
