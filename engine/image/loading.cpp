// Loading picture files into images. The texture mode picks the texture: 0 a full mip chain,
// 1 one level at the picture's size, 2 a cube texture; pictures other than .dds, .png and .tga
// are made in the module's format with the colour key. A divide shrinks the picture; the divide
// 16384 makes an empty 1 x 1 image. A load replaces the image under the number; a failed load
// leaves none there.
#include <algorithm>
#include <memory>

#include "engine/image/image_state.h"
#include "engine/shared/media_file.h"
#include "engine/shared/path.h"
#include "platform/gfxutil/image_file.h"

namespace vanta::image {

namespace {

constexpr int DivideToOnePixel = 16384;

struct Loaded {
  gpu::BaseTexture* texture = nullptr;
  bool cube = false;
};

// Pictures whose own format (with its alpha) is kept; others get the colour key.
bool KeepsOwnFormat(const char* name) {
  return shared::EndsWithNoCase(name, ".dds") || shared::EndsWithNoCase(name, ".png") ||
         shared::EndsWithNoCase(name, ".tga");
}

gpu::Texture* MakeTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                          gpu::Format format) {
  gpu::Texture* texture = nullptr;
  State().device->CreateTexture(width, height, levels, 0, format, gpu::Pool::Managed, texture);
  return texture;
}

struct Size {
  std::uint32_t width, height;
};

// The picture's size after the divide, at least 1 x 1.
Size DividedSize(const gfxutil::ImageInfo& info, int divide) {
  if (divide == DivideToOnePixel) return {1, 1};
  Size size{info.width, info.height};
  if (divide >= 1) {
    size.width /= static_cast<std::uint32_t>(divide);
    size.height /= static_cast<std::uint32_t>(divide);
  }
  return {std::max(size.width, 1u), std::max(size.height, 1u)};
}

Loaded LoadTexture(const char* name, const char* path, int mode, int divide,
                   const gfxutil::ImageInfo& info) {
  const auto [width, height] = DividedSize(info, divide);
  gfxutil::TextureRequest request;
  request.width = width;
  request.height = height;
  if (mode == 2 && divide != DivideToOnePixel) {
    gpu::CubeTexture* cube = nullptr;
    gfxutil::CreateCubeTextureFromFile(*State().device, path, request, nullptr, cube);
    return {cube, true};
  }
  if (divide == DivideToOnePixel) return {MakeTexture(1, 1, 1, State().imageFormat)};
  // Keyed pictures are made in the module's format with the key; others keep the file's format.
  // The top level is sampled from the file by nearest texel unless the file keeps its format and
  // gets a mip chain.
  const bool keyed = !KeepsOwnFormat(name);
  request.mipLevels = mode == 1 ? 1 : gfxutil::Default;
  if (keyed) {
    request.format = State().imageFormat;
    request.colourKey = State().colourKey;
  }
  if (keyed || mode == 1) request.filter = gfxutil::filter::Point;
  gpu::Texture* texture = nullptr;
  gfxutil::CreateTextureFromFile(*State().device, path, request, nullptr, texture);
  return {texture};
}

}  // namespace

// Loads without raising 506; `autoNumber` loads skip the number check.
bool LoadInto(const char* fileName, int id, int mode, int divide, bool autoNumber) {
  ImageState& s = State();
  if (!autoNumber && !ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return false;
  }
  RemoveImage(id);
  if (!fileName || !s.device) return false;

  Loaded loaded;
  gfxutil::ImageInfo info;
  {
    shared::MediaFile file(s.core, fileName);
    if (!gpu::Succeeded(gfxutil::GetImageInfoFromFile(file.Path(), info))) return false;
    loaded = LoadTexture(fileName, file.Path(), mode, divide, info);
  }
  if (!loaded.texture) {
    ShowRuntimeError("Failed to load texture for image library");
    return false;
  }

  auto record = std::make_unique<ImageRecord>();
  record->texture = loaded.texture;
  record->cube = loaded.cube;
  record->name = fileName;
  const gpu::SurfaceDesc top = TopLevelDesc(*record);
  if (mode == 1) {
    const Size size = DividedSize(info, divide);
    record->width = static_cast<std::int32_t>(std::min(size.width, top.width));
    record->height = static_cast<std::int32_t>(std::min(size.height, top.height));
    record->uScale = ScaleOf(record->width, top.width);
    record->vScale = ScaleOf(record->height, top.height);
  } else {
    record->width = static_cast<std::int32_t>(info.width);
    record->height = static_cast<std::int32_t>(info.height);
  }
  record->depth = gpu::FormatBits(top.format);
  s.images.Add(id, std::move(record));
  NotifySprites();
  return true;
}

int LoadImageService(const char* fileName, int id, int textureMode) {
  return LoadInto(fileName, id, textureMode, 0, false) ? 1 : 0;
}

int LoadImageAutoId(const char* fileName, int textureMode) {
  if (!fileName) return 0;
  const std::string_view name = fileName;
  for (const auto& entry : State().images) {
    const std::string& known = entry.record->name;
    if (!known.empty() && known.size() == name.size() && shared::EndsWithNoCase(known, name))
      return entry.id;
  }
  int id = -1;
  while (State().images.Contains(id)) --id;
  return LoadInto(fileName, id, textureMode, 0, true) ? id : 0;
}

}  // namespace vanta::image
