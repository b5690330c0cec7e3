// Pictures in memory: one image's pixels in a device format's exact byte layout, and everything a
// picture file holds (its information and every face and mip level). Readers produce A8R8G8B8
// pictures, except DDS, whose levels stay in the file's own format until they are converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfxutil/image_file.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

// Pictures larger than this on either side, or with more pixels than kMaxPixels, are refused
// before anything is allocated for them.
inline constexpr std::uint32_t kMaxSide = 32768;
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;
bool AcceptableSize(std::uint64_t width, std::uint64_t height);

struct Picture {
  gpu::Format format = gpu::format::A8R8G8B8;
  std::uint32_t width = 0, height = 0;
  std::size_t pitch = 0;  // bytes of a row (of 4 x 4 blocks for DXT formats)
  std::vector<std::uint8_t> bytes;
};

// A picture of `width` x `height` in `format`, zero-filled, with its rows tightly packed.
Picture MakePicture(gpu::Format format, std::uint32_t width, std::uint32_t height);

// Pixels as 0xAARRGGBB words, row by row with no padding: the form conversions, filters and the
// colour key work in.
struct ArgbImage {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t& At(std::uint32_t x, std::uint32_t y) { return pixels[std::size_t{y} * width + x]; }
  std::uint32_t At(std::uint32_t x, std::uint32_t y) const {
    return pixels[std::size_t{y} * width + x];
  }
};

struct DecodedFile {
  ImageInfo info;
  std::uint32_t faces = 1;       // 6 for cube maps
  std::uint32_t slices = 1;      // of a volume, whose images are its top level's slices
  std::vector<Picture> images;   // face by face, each face's levels from the top
  const Picture& Level(std::uint32_t face, std::uint32_t level) const {
    return images[face * info.mipLevels + level];
  }
};

}  // namespace vanta::gfxutil
