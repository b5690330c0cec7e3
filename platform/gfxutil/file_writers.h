// The writers of each picture file kind, into bytes in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfxutil/byte_writer.h"
#include "platform/gfxutil/picture.h"

namespace vanta::gfxutil {

// Bitmaps: 24-bit rows, or 32-bit with an alpha mask (version 4 header) when `alpha`.
void WriteBmp(const ArgbImage& image, bool alpha, ByteWriter& out);
// PNG (RGB or RGBA), JPEG (quality 90), TGA (run-length) and binary PPM through stb_image_write
// (PPM by hand); false when the encoder fails.
bool WriteWithStb(const ArgbImage& image, bool alpha, FileFormat kind, ByteWriter& out);
// DDS of `faces` x `levels` pictures (face by face, levels from the top), all in one format the
// DDS layout describes; false for other formats.
bool WriteDds(const std::vector<Picture>& pictures, std::uint32_t faces, std::uint32_t levels,
              ByteWriter& out);

}  // namespace vanta::gfxutil
