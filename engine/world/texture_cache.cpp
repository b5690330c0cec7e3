// Loading level textures and lightmaps.
#include "engine/world/texture_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/shared/path.h"
#include "engine/shared/release.h"
#include "platform/gfxutil/file_decode.h"
#include "platform/gfxutil/image_file.h"

namespace vanta::world {
namespace {

// The extension is cut only when the last dot comes after the last slash. For example
// "Textures/Base/Wall.TGA" gives "textures/base/wall", while "maps.d/wall" is kept whole.
std::string Stem(std::string_view name) {
  std::string out = shared::LowerCase(shared::NormaliseSeparators(name));
  const std::size_t dot = out.find_last_of('.'), slash = out.find_last_of('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) out.resize(dot);
  return out;
}

// The common case, a picture of 32-bit colour with sides of powers of two, goes straight into the
// top level; the device makes the smaller levels.
gpu::Texture* MakeFromPicture(gpu::Device& device, const gfxutil::Picture& picture) {
  gpu::Texture* texture = nullptr;
  if (device.CreateTexture(picture.width, picture.height, 0, gpu::usage::AutoGenMipMap, gpu::format::A8R8G8B8,
                           gpu::Pool::Managed, texture) != gpu::Result::Ok)
    return nullptr;
  gpu::LockedRect locked;
  if (texture->LockRect(0, locked, nullptr, 0) != gpu::Result::Ok) {
    texture->Release();
    return nullptr;
  }
  const std::size_t row = std::size_t{picture.width} * 4;
  for (std::uint32_t y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * static_cast<std::size_t>(locked.pitch),
                picture.bytes.data() + y * picture.pitch, row);
  texture->UnlockRect(0);
  texture->GenerateMipSubLevels();
  return texture;
}

// The fast path applies only to A8R8G8B8 images whose sides are powers of two. Any other image, or
// a failed fast path, is decoded again from the bytes by the library call. A failed first decode
// returns null without trying that path.
gpu::Texture* MakeTexture(gpu::Device& device, const std::vector<std::uint8_t>& bytes) {
  gfxutil::DecodedFile file;
  if (gfxutil::DecodePictureBytes(bytes, {}, false, file) != gpu::Result::Ok || file.images.empty()) return nullptr;
  const gfxutil::Picture& top = file.images.front();
  if (top.format == gpu::format::A8R8G8B8 && std::has_single_bit(top.width) && std::has_single_bit(top.height))
    if (gpu::Texture* texture = MakeFromPicture(device, top)) return texture;
  gfxutil::TextureRequest request;
  request.mipLevels = 0;  // the full chain
  gpu::Texture* texture = nullptr;
  if (gfxutil::CreateTextureFromFileInMemory(device, bytes, request, nullptr, texture) != gpu::Result::Ok)
    return nullptr;
  return texture;
}

// `rgb` must point at kLightmapSide² packed RGB triples. Bytes are written in B, G, R, X order,
// which is the memory layout of X8R8G8B8.
gpu::Texture* MakeLightmap(gpu::Device& device, const std::uint8_t* rgb) {
  gpu::Texture* texture = nullptr;
  // One level: lightmaps are magnified, never minified far enough to want smaller ones.
  if (device.CreateTexture(kLightmapSide, kLightmapSide, 1, 0, gpu::format::X8R8G8B8, gpu::Pool::Managed, texture) !=
      gpu::Result::Ok)
    return nullptr;
  gpu::LockedRect locked;
  if (texture->LockRect(0, locked, nullptr, 0) != gpu::Result::Ok) {
    texture->Release();
    return nullptr;
  }
  for (std::size_t y = 0; y < kLightmapSide; ++y) {
    auto* row = static_cast<std::uint8_t*>(locked.bits) + y * static_cast<std::size_t>(locked.pitch);
    for (std::size_t x = 0; x < kLightmapSide; ++x, rgb += 3) {
      std::uint8_t bright[3];
      BrightenTexel(rgb, bright);
      row[x * 4 + 0] = bright[2];
      row[x * 4 + 1] = bright[1];
      row[x * 4 + 2] = bright[0];
      row[x * 4 + 3] = 0xFF;
    }
  }
  texture->UnlockRect(0);
  return texture;
}

}  // namespace

// For example, (200, 100, 50) scales to 1.961, 0.980 and 0.490. The largest exceeds 1, so all
// three are divided by it and truncate to (255, 127, 63). A grey of 40 stays under 1 and becomes
// 100.
void BrightenTexel(const std::uint8_t in[3], std::uint8_t out[3]) {
  float c[3];
  for (int i = 0; i < 3; ++i) c[i] = float(in[i]) * 2.5f / 255.0f;
  const float largest = std::max({c[0], c[1], c[2]});
  for (int i = 0; i < 3; ++i) out[i] = static_cast<std::uint8_t>((largest > 1 ? c[i] / largest : c[i]) * 255.0f);
}

// Missing names are checked first, so a failed name costs one lookup afterwards.
// "Textures/Wall.jpg" tries the name as given, then "textures/wall.tga", "textures/wall.jpg",
// "Textures/Wall.jpg.tga" and "Textures/Wall.jpg.jpg". A file that fails to decode moves on to the
// next candidate. A returned index stays valid until Clear.
std::int32_t TextureCache::Load(gpu::Device& device, const ArchiveSet& archives, std::string_view name) {
  const std::string stem = Stem(name);
  if (stem.empty() || missing_.contains(stem)) return -1;
  if (const auto found = byName_.find(stem); found != byName_.end()) return found->second;
  const std::string named = shared::NormaliseSeparators(name);
  for (const std::string& candidate : {named, stem + ".tga", stem + ".jpg", named + ".tga", named + ".jpg"}) {
    const auto bytes = archives.Read(candidate);
    if (!bytes) continue;
    if (gpu::Texture* texture = MakeTexture(device, *bytes)) {
      const auto index = static_cast<std::int32_t>(textures_.size());
      textures_.push_back(texture);
      byName_.emplace(stem, index);
      return index;
    }
  }
  missing_.insert(stem);
  return -1;
}

// −1 and out-of-range indices give null, which the drawer treats as untextured.
gpu::Texture* TextureCache::Texture(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < textures_.size() ? textures_[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

// The old lightmaps are released first. A failed creation stores null, which keeps positions equal
// to the level's lightmap numbers. `level.lightmaps` must hold LightmapCount() × kLightmapBytes
// bytes.
void TextureCache::LoadLightmaps(gpu::Device& device, const BspLevel& level) {
  for (gpu::Texture*& t : lightmaps_) shared::ReleaseAndClear(t);
  lightmaps_.clear();
  for (std::size_t i = 0; i < level.LightmapCount(); ++i)
    lightmaps_.push_back(MakeLightmap(device, level.lightmaps.data() + i * kLightmapBytes));
}

gpu::Texture* TextureCache::Lightmap(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < lightmaps_.size() ? lightmaps_[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

// Missing names are forgotten too, so later loads search the archives again. The destructor relies
// on this to release every texture.
void TextureCache::Clear() {
  for (gpu::Texture*& t : textures_) shared::ReleaseAndClear(t);
  for (gpu::Texture*& t : lightmaps_) shared::ReleaseAndClear(t);
  textures_.clear();
  lightmaps_.clear();
  byName_.clear();
  missing_.clear();
}

}  // namespace vanta::world
