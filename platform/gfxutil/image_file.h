// Picture files for the engine: reading image information and pixels of .bmp, .jpg, .png, .tga,
// .dib and .dds files into device surfaces and textures, saving surfaces and textures to files,
// converting between surfaces (format, size, colour key) and filling mip chains.
//
// Numeric codes (file formats, filter flags, the "default" markers) keep their published values
// because programs and stored files use them. The kind of a file comes from its first bytes, not
// its name. BMP and DDS are read through one bounds-checked reader, JPEG, PNG, TGA and PPM by
// stb_image after a size check: a short or hostile file fails with InvalidCall, never a crash.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

enum class FileFormat : std::uint32_t { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4, Ppm = 5, Dib = 6 };
enum class ResourceKind : std::uint32_t { Texture = 3, VolumeTexture = 4, CubeTexture = 5 };

struct ImageInfo {
  std::uint32_t width = 0, height = 0, depth = 1;
  std::uint32_t mipLevels = 1;             // levels stored in the file (1 unless DDS)
  gpu::Format format = gpu::format::Unknown;  // the file's pixel format as a device format
  ResourceKind kind = ResourceKind::Texture;
  FileFormat fileFormat = FileFormat::Bmp;
};

// Filter flags (low bits: the filter; high bits: modifiers).
namespace filter {
inline constexpr std::uint32_t None = 1, Point = 2, Linear = 3, Triangle = 4, Box = 5,
                               MirrorU = 0x10000, MirrorV = 0x20000, MirrorW = 0x40000,
                               Mirror = 0x70000, Dither = 0x80000, SrgbIn = 0x200000,
                               SrgbOut = 0x400000;
}
// Marks a size, level count, format or filter argument as "choose for me".
inline constexpr std::uint32_t Default = 0xFFFFFFFFu;         // sizes rounded up to powers of two
inline constexpr std::uint32_t DefaultNonPow2 = 0xFFFFFFFEu;  // sizes taken from the file as they are
inline constexpr std::uint32_t FromFile = 0xFFFFFFFDu;        // mip levels as stored in the file

gpu::Result GetImageInfoFromFile(const char* path, ImageInfo& info);

// Reads the picture (or sourceRect of it; null: all) and writes it into destinationRect of the
// surface (null: all), converting to the surface's format with `filter` when sizes differ.
// Pixels equal to colourKey (0xAARRGGBB of the source picture; 0 disables) become 0 (transparent
// black). `info` (optional) receives the file's information.
gpu::Result LoadSurfaceFromFile(gpu::Surface* destination, const gpu::Rect* destinationRect,
                                const char* path, const gpu::Rect* sourceRect,
                                std::uint32_t filter, std::uint32_t colourKey, ImageInfo* info);
// The same from another surface (no file).
gpu::Result LoadSurfaceFromSurface(gpu::Surface* destination, const gpu::Rect* destinationRect,
                                   gpu::Surface* source, const gpu::Rect* sourceRect,
                                   std::uint32_t filter, std::uint32_t colourKey);

// A texture made from a file. width, height, mipLevels and format take the values above
// (Default / DefaultNonPow2 / FromFile / format::Unknown = the file's format). mipLevels 0 or
// Default = a full chain. `filter` scales the top level, `mipFilter` makes the lower levels.
struct TextureRequest {
  std::uint32_t width = Default, height = Default, mipLevels = Default, usage = 0;
  gpu::Format format = gpu::format::Unknown;
  gpu::Pool pool = gpu::Pool::Managed;
  std::uint32_t filter = Default, mipFilter = Default;
  std::uint32_t colourKey = 0;
};
gpu::Result CreateTextureFromFile(gpu::Device& device, const char* path,
                                  const TextureRequest& request, ImageInfo* info,
                                  gpu::Texture*& texture);
// The same from a file's bytes held in memory (a member of an archive, say).
gpu::Result CreateTextureFromFileInMemory(gpu::Device& device, std::span<const std::uint8_t> bytes,
                                          const TextureRequest& request, ImageInfo* info,
                                          gpu::Texture*& texture);
// A cube texture from a DDS cube map (or a square picture repeated on every face); `request.width`
// is the edge.
gpu::Result CreateCubeTextureFromFile(gpu::Device& device, const char* path,
                                      const TextureRequest& request, ImageInfo* info,
                                      gpu::CubeTexture*& texture);
// A volume texture of one level in 32-bit colour from a DDS volume (or any picture, as one
// slice), `request.width` x `request.height` x `depth` (Default: the file's size), each slice
// scaled from the file's slice at the same relative depth with `request.filter`.
gpu::Result CreateVolumeTextureFromFile(gpu::Device& device, const char* path, const TextureRequest& request,
                                        std::uint32_t depth, ImageInfo* info, gpu::VolumeTexture*& texture);

// Fills levels below sourceLevel from it (filter Default = Box).
gpu::Result FilterTexture(gpu::BaseTexture* texture, std::uint32_t sourceLevel,
                          std::uint32_t filter);

// Writes a surface (or rect of it) or a texture (every level; cube faces for cube textures, in
// DDS) to a file. DDS keeps the surface's format, DXT1-5 included; other file formats convert to
// 24- or 32-bit colour (32 when the source has alpha and the format can hold it).
gpu::Result SaveSurfaceToFile(const char* path, FileFormat format, gpu::Surface* surface,
                              const gpu::Rect* rect);
gpu::Result SaveTextureToFile(const char* path, FileFormat format, gpu::BaseTexture* texture);

}  // namespace vanta::gfxutil
