// Textures of levels, loaded once per name for every level and archive: a name is looked up as
// given and with ".tga" then ".jpg" in place of (or after) its extension, in the registered
// archives; names no archive has are remembered so they are searched once. Lightmaps are kept
// apart, one 128 x 128 texture per lightmap of the loaded level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/world/archive_set.h"
#include "engine/world/bsp_file.h"
#include "platform/gpu/gpu.h"

namespace vanta::world {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache() { Clear(); }

  // The index of the texture named `name`, loading it on first use; −1 when no archive has it
  // or it does not read as a picture.
  std::int32_t Load(gpu::Device& device, const ArchiveSet& archives, std::string_view name);
  gpu::Texture* Texture(std::int32_t index) const;
  std::size_t Count() const { return textures_.size(); }

  // Replaces the lightmaps with those of `level`, brightened as levels expect.
  void LoadLightmaps(gpu::Device& device, const BspLevel& level);
  gpu::Texture* Lightmap(std::int32_t index) const;

  void Clear();

 private:
  std::vector<gpu::Texture*> textures_;
  std::unordered_map<std::string, std::int32_t> byName_;  // lower case, without extension
  std::unordered_set<std::string> missing_;
  std::vector<gpu::Texture*> lightmaps_;
};

// One lightmap texel brightened: scaled by 2.5, then all three channels divided by the largest
// when it would pass full brightness (so colours keep their hue).
void BrightenTexel(const std::uint8_t in[3], std::uint8_t out[3]);

}  // namespace vanta::world
