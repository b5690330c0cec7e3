// Textures and cube textures made from picture files, and mip chains filled from one level.
//
// A level is taken from the file when the file stores a picture of exactly that size (DDS mip
// chains and cube faces, so DXT blocks are kept byte for byte when the formats agree); the top
// level is otherwise scaled from the file's first picture with `filter`, and every further level
// is made from the level above it with `mipFilter`.
#include <algorithm>
#include <bit>
#include <functional>

#include "platform/gfxutil/file_decode.h"
#include "platform/gfxutil/image_file.h"
#include "platform/gfxutil/level_surfaces.h"
#include "platform/gfxutil/pixel_rows.h"
#include "platform/gfxutil/resample.h"
#include "platform/gfxutil/surface_io.h"

namespace vanta::gfxutil {
namespace {

std::uint32_t SideOf(std::uint32_t requested, std::uint32_t fromFile) {
  if (requested == Default) return std::bit_ceil(fromFile);
  if (requested == DefaultNonPow2 || requested == 0) return fromFile;
  return requested;
}

// Levels to ask the device for (0: a full chain).
std::uint32_t LevelsOf(std::uint32_t requested, std::uint32_t fromFile) {
  if (requested == Default || requested == 0) return 0;
  return requested == FromFile ? fromFile : requested;
}

// The file's own format as a texture format: what the device cannot sample as stored becomes
// 32-bit colour.
gpu::Format TextureFormatOf(const ImageInfo& info) {
  using namespace gpu::format;
  if (info.format == R8G8B8) return X8R8G8B8;
  if (!IsConvertibleFormat(info.format) || info.format == A16B16G16R16) return A8R8G8B8;
  return info.format;
}

gpu::Result MakeLevel(const LevelSurface& levelSurface, std::uint32_t face, std::uint32_t level,
                      const std::function<gpu::Result(gpu::Surface*)>& fill) {
  gpu::Surface* surface = nullptr;
  gpu::Result result = levelSurface(face, level, surface);
  if (result != gpu::Result::Ok) return result;
  result = fill(surface);
  surface->Release();
  return result;
}

// Fills levels [first, count) of a face from the level above each, with `filter`.
gpu::Result FilterLevels(const LevelSurface& levelSurface, std::uint32_t face, std::uint32_t first,
                         std::uint32_t count, std::uint32_t filter) {
  for (std::uint32_t level = std::max(first, 1u); level < count; ++level) {
    gpu::Surface* above = nullptr;
    gpu::Result result = levelSurface(face, level - 1, above);
    if (result != gpu::Result::Ok) return result;
    result = MakeLevel(levelSurface, face, level, [&](gpu::Surface* surface) {
      return LoadSurfaceFromSurface(surface, nullptr, above, nullptr, filter, 0);
    });
    above->Release();
    if (result != gpu::Result::Ok) return result;
  }
  return gpu::Result::Ok;
}

// Fills `face` of the texture from face `fileFace` of the file.
gpu::Result FillFromFile(const LevelSurface& levelSurface, std::uint32_t levelCount,
                         const DecodedFile& file, std::uint32_t fileFace, std::uint32_t face,
                         const TextureRequest& request) {
  std::uint32_t level = 0;
  for (; level < levelCount; ++level) {
    gpu::Surface* surface = nullptr;
    gpu::Result result = levelSurface(face, level, surface);
    if (result != gpu::Result::Ok) return result;
    const gpu::SurfaceDesc desc = surface->GetDesc();
    surface->Release();
    const bool stored = level < file.info.mipLevels &&
                        file.Level(fileFace, level).width == desc.width &&
                        file.Level(fileFace, level).height == desc.height;
    if (level > 0 && !stored) break;
    const Picture& picture = file.Level(fileFace, stored ? level : 0);
    result = MakeLevel(levelSurface, face, level, [&](gpu::Surface* target) {
      return LoadPicture(target, nullptr, picture, nullptr, request.filter, request.colourKey);
    });
    if (result != gpu::Result::Ok) return result;
  }
  if (level == levelCount || FilterOf(request.mipFilter, filter::Box) == filter::None)
    return gpu::Result::Ok;
  return FilterLevels(levelSurface, face, level, levelCount,
                      FilterOf(request.mipFilter, filter::Box));
}

// Makes the texture in the asked format, or in 32-bit colour when the device refuses the file's.
template <typename Create>
gpu::Result CreateInFormat(const TextureRequest& request, const ImageInfo& info,
                           const Create& create) {
  if (request.format != gpu::format::Unknown) return create(request.format);
  const gpu::Result result = create(TextureFormatOf(info));
  if (result != gpu::Result::NotAvailable) return result;
  return create(gpu::format::A8R8G8B8);
}

// Reads the file with `decode(file)`, makes the texture with `create(file, format, made)` and
// fills every face (a single picture fills all six faces of a cube).
template <typename TextureType, typename Decode, typename Create>
gpu::Result TextureFromDecoded(const Decode& decode, const TextureRequest& request,
                               ImageInfo* info, TextureType*& texture, const Create& create) {
  texture = nullptr;
  DecodedFile file;
  gpu::Result result = decode(file);
  if (result != gpu::Result::Ok) return result;
  if (info) *info = file.info;
  TextureType* made = nullptr;
  result = CreateInFormat(request, file.info,
                          [&](gpu::Format format) { return create(file.info, format, made); });
  if (result != gpu::Result::Ok) return result;
  LevelSurface levels;
  std::uint32_t faces = 1;
  LevelsOfTexture(made, levels, faces);
  for (std::uint32_t face = 0; face < faces && result == gpu::Result::Ok; ++face)
    result = FillFromFile(levels, made->GetLevelCount(), file, face < file.faces ? face : 0, face,
                          request);
  if (result != gpu::Result::Ok) {
    made->Release();
    return result;
  }
  texture = made;
  return gpu::Result::Ok;
}

template <typename Decode>
gpu::Result PlainTexture(gpu::Device& device, const Decode& decode, const TextureRequest& request,
                         ImageInfo* info, gpu::Texture*& texture) {
  return TextureFromDecoded(decode, request, info, texture,
                            [&](const ImageInfo& file, gpu::Format format, gpu::Texture*& made) {
                              return device.CreateTexture(
                                  SideOf(request.width, file.width),
                                  SideOf(request.height, file.height),
                                  LevelsOf(request.mipLevels, file.mipLevels), request.usage,
                                  format, request.pool, made);
                            });
}

}  // namespace

gpu::Result CreateTextureFromFile(gpu::Device& device, const char* path,
                                  const TextureRequest& request, ImageInfo* info,
                                  gpu::Texture*& texture) {
  return PlainTexture(
      device, [&](DecodedFile& file) { return DecodePictureFile(path, false, file); }, request,
      info, texture);
}

gpu::Result CreateTextureFromFileInMemory(gpu::Device& device, std::span<const std::uint8_t> bytes,
                                          const TextureRequest& request, ImageInfo* info,
                                          gpu::Texture*& texture) {
  return PlainTexture(
      device, [&](DecodedFile& file) { return DecodePictureBytes(bytes, {}, false, file); },
      request, info, texture);
}

gpu::Result CreateCubeTextureFromFile(gpu::Device& device, const char* path,
                                      const TextureRequest& request, ImageInfo* info,
                                      gpu::CubeTexture*& texture) {
  return TextureFromDecoded([&](DecodedFile& file) { return DecodePictureFile(path, false, file); },
                            request, info, texture,
                         [&](const ImageInfo& file, gpu::Format format, gpu::CubeTexture*& made) {
                           return device.CreateCubeTexture(
                               SideOf(request.width, file.width),
                               LevelsOf(request.mipLevels, file.mipLevels), request.usage, format,
                               request.pool, made);
                         });
}

gpu::Result FilterTexture(gpu::BaseTexture* texture, std::uint32_t sourceLevel,
                          std::uint32_t filter) {
  if (!texture) return gpu::Result::InvalidCall;
  if (sourceLevel == Default) sourceLevel = 0;
  LevelSurface levels;
  std::uint32_t faces = 1;
  if (sourceLevel >= texture->GetLevelCount() || !LevelsOfTexture(texture, levels, faces))
    return gpu::Result::InvalidCall;
  for (std::uint32_t face = 0; face < faces; ++face) {
    const gpu::Result result = FilterLevels(levels, face, sourceLevel + 1,
                                            texture->GetLevelCount(), FilterOf(filter, filter::Box));
    if (result != gpu::Result::Ok) return result;
  }
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
