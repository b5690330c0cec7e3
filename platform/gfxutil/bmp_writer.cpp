// Bitmap files as other programs read them most widely: bottom-up rows padded to four bytes,
// 24-bit with the 40-byte header, 32-bit with the version 4 header and its channel masks.
#include "platform/gfxutil/file_writers.h"

namespace vanta::gfxutil {

void WriteBmp(const ArgbImage& image, bool alpha, ByteWriter& out) {
  const std::uint32_t headerSize = alpha ? 108 : 40;
  const std::uint32_t bytesPerPixel = alpha ? 4 : 3;
  const std::uint32_t rowBytes = (image.width * bytesPerPixel + 3) & ~3u;
  const std::uint32_t dataOffset = 14 + headerSize;
  out.U8('B'), out.U8('M');
  out.U32(dataOffset + rowBytes * image.height);
  out.U32(0);
  out.U32(dataOffset);
  out.U32(headerSize);
  out.U32(image.width);
  out.U32(image.height);
  out.U16(1);
  out.U16(bytesPerPixel * 8);
  out.U32(alpha ? 3 : 0);  // channel masks, or plain
  out.U32(rowBytes * image.height);
  out.U32(2835), out.U32(2835);  // 72 dots an inch
  out.U32(0), out.U32(0);
  if (alpha) {
    out.U32(0xFF0000), out.U32(0xFF00), out.U32(0xFF), out.U32(0xFF000000);
    out.U32(0x73524742);  // "sRGB" colour space
    out.Zeros(36 + 12);   // end points and gamma, unused with sRGB
  }
  for (std::uint32_t y = image.height; y-- > 0;) {
    const std::size_t start = out.bytes.size();
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      out.U8(p), out.U8(p >> 8), out.U8(p >> 16);
      if (alpha) out.U8(p >> 24);
    }
    out.Zeros(rowBytes - (out.bytes.size() - start));
  }
}

}  // namespace vanta::gfxutil
