// Sizes and zero-filled pictures.
#include "platform/gfxutil/picture.h"

namespace vanta::gfxutil {

bool AcceptableSize(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

Picture MakePicture(gpu::Format format, std::uint32_t width, std::uint32_t height) {
  Picture picture;
  picture.format = format;
  picture.width = width;
  picture.height = height;
  picture.pitch = gpu::RowBytes(format, static_cast<int>(width));
  const std::uint32_t rows = gpu::IsCompressedFormat(format) ? (height + 3) / 4 : height;
  picture.bytes.assign(picture.pitch * rows, 0);
  return picture;
}

}  // namespace vanta::gfxutil
