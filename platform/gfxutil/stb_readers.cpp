// JPEG (baseline and progressive), PNG (every colour type and depth), TGA (plain and run-length,
// either origin) and binary PPM/PGM, decoded by stb_image to R,G,B,A and handed on as A8R8G8B8.
// The file's own pixel format comes from its header: stb_image does not report it.
#include <stb_image.h>

#include <cstring>
#include <memory>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/file_readers.h"

namespace vanta::gfxutil {
namespace {

using namespace gpu::format;

// From the PNG header chunk: bit depth and colour type.
gpu::Format PngFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 26) return Unknown;
  const std::uint8_t depth = bytes[24], colourType = bytes[25];
  if (depth == 16) return A16B16G16R16;
  switch (colourType) {
    case 0: return L8;
    case 2: return X8R8G8B8;
    case 3: return P8;
    case 4: return A8L8;
    default: return A8R8G8B8;
  }
}

gpu::Format TgaFormat(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  in.Skip(1);
  const std::uint8_t mapType = in.U8(), type = in.U8();
  in.Skip(13);
  const std::uint8_t bits = in.U8(), descriptor = in.U8();
  const bool knownType = (type & ~8) >= 1 && (type & ~8) <= 3;
  if (!in.Ok() || mapType > 1 || !knownType) return Unknown;
  const bool alpha = (descriptor & 15) != 0;
  switch (type & 7) {
    case 1: return P8;
    case 3: return bits == 16 ? A8L8 : L8;
    default:
      if (bits == 15 || bits == 16) return alpha ? A1R5G5B5 : X1R5G5B5;
      return bits == 24 ? R8G8B8 : A8R8G8B8;
  }
}

gpu::Format FileFormatOf(std::span<const std::uint8_t> bytes, FileFormat kind, int components) {
  switch (kind) {
    case FileFormat::Png: return PngFormat(bytes);
    case FileFormat::Tga: return TgaFormat(bytes);
    default: return components == 1 ? L8 : X8R8G8B8;
  }
}

struct StbFree {
  void operator()(void* p) const { stbi_image_free(p); }
};

std::uint8_t Narrow16(std::uint16_t v) { return static_cast<std::uint8_t>((v * 255u + 32767u) / 65535u); }

}  // namespace

bool ReadWithStb(std::span<const std::uint8_t> bytes, FileFormat kind, bool infoOnly,
                 DecodedFile& file) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  const auto* data = bytes.data();
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &components)) return false;
  // Compressed pixels expand at most about a thousandfold; a header claiming far more than the
  // file can hold is refused before stb_image allocates for it.
  const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
  if (!AcceptableSize(width, height) || pixels > bytes.size() * 2048 + (1u << 20)) return false;
  file.info.width = static_cast<std::uint32_t>(width);
  file.info.height = static_cast<std::uint32_t>(height);
  file.info.format = FileFormatOf(bytes, kind, components);
  file.info.fileFormat = kind;
  if (file.info.format == Unknown) return false;
  if (infoOnly) return true;

  Picture picture = MakePicture(A8R8G8B8, file.info.width, file.info.height);
  std::uint8_t* out = picture.bytes.data();
  if (stbi_is_16_bit_from_memory(data, length)) {
    std::unique_ptr<std::uint16_t, StbFree> rgba(
        stbi_load_16_from_memory(data, length, &width, &height, &components, 4));
    if (!rgba || std::uint32_t(width) != file.info.width || std::uint32_t(height) != file.info.height)
      return false;
    for (std::size_t i = 0; i < pixels; ++i) {
      const std::uint16_t* p = rgba.get() + i * 4;
      out[i * 4 + 0] = Narrow16(p[2]), out[i * 4 + 1] = Narrow16(p[1]);
      out[i * 4 + 2] = Narrow16(p[0]), out[i * 4 + 3] = Narrow16(p[3]);
    }
  } else {
    std::unique_ptr<std::uint8_t, StbFree> rgba(
        stbi_load_from_memory(data, length, &width, &height, &components, 4));
    if (!rgba || std::uint32_t(width) != file.info.width || std::uint32_t(height) != file.info.height)
      return false;
    for (std::size_t i = 0; i < pixels; ++i) {
      const std::uint8_t* p = rgba.get() + i * 4;
      out[i * 4 + 0] = p[2], out[i * 4 + 1] = p[1], out[i * 4 + 2] = p[0], out[i * 4 + 3] = p[3];
    }
  }
  file.images.push_back(std::move(picture));
  return true;
}

}  // namespace vanta::gfxutil
