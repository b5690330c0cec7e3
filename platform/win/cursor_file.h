// Reading .cur files: the directory, the choice of the image nearest a requested size, and the
// decoding of its DIB (1, 4, 8, 24 or 32 bits with the AND mask) into ARGB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vanta::win {

struct CursorImage {
  int width = 0, height = 0;
  int hotspotX = 0, hotspotY = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row 0 at the top
};

// Decodes the image nearest `width` x `height` and scales it to that size; a size of 0 or less
// keeps the image's own size. Null for anything that is not a well-formed cursor (or icon) file,
// and for PNG images, which are not supported.
std::optional<CursorImage> DecodeCursorFile(std::span<const std::uint8_t> file, int width,
                                            int height);
std::optional<CursorImage> ReadCursorFile(const std::string& path, int width, int height);

}  // namespace vanta::win
