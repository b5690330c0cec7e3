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
std::uint8_t Keep8(std::uint8_t v) { return v; }
// stb_image hands 16-bit PNM samples over as the file stores them, most significant byte first.
std::uint8_t NarrowBigEndian16(std::uint16_t v) {
  unsigned char b[2];
  std::memcpy(b, &v, sizeof b);
  return Narrow16(static_cast<std::uint16_t>(b[0] << 8 | b[1]));
}

// Samples in the file's own channels (grey, grey and alpha, RGB or RGBA) stored as B,G,R,A bytes.
// The channels are widened here rather than by stb_image, whose widening of 16-bit PNM samples
// writes 8-bit ones into the buffer it hands back as 16-bit.
template <typename Sample>
void StoreBgra(const Sample* samples, int channels, std::size_t pixels,
               std::uint8_t (*narrow)(Sample), std::uint8_t* out) {
  const bool colour = channels >= 3, alpha = channels % 2 == 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const Sample* p = samples + i * static_cast<std::size_t>(channels);
    const std::uint8_t red = narrow(p[0]);
    out[i * 4 + 0] = colour ? narrow(p[2]) : red;
    out[i * 4 + 1] = colour ? narrow(p[1]) : red;
    out[i * 4 + 2] = red;
    out[i * 4 + 3] = alpha ? narrow(p[channels - 1]) : 255;
  }
}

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

  const bool deep = stbi_is_16_bit_from_memory(data, length);
  std::unique_ptr<void, StbFree> samples;
  if (deep)
    samples.reset(stbi_load_16_from_memory(data, length, &width, &height, &components, 0));
  else
    samples.reset(stbi_load_from_memory(data, length, &width, &height, &components, 0));
  if (!samples || std::uint32_t(width) != file.info.width ||
      std::uint32_t(height) != file.info.height || components < 1 || components > 4)
    return false;
  Picture picture = MakePicture(A8R8G8B8, file.info.width, file.info.height);
  if (deep)
    StoreBgra(static_cast<const std::uint16_t*>(samples.get()), components, pixels,
              kind == FileFormat::Ppm ? NarrowBigEndian16 : Narrow16, picture.bytes.data());
  else
    StoreBgra(static_cast<const std::uint8_t*>(samples.get()), components, pixels, Keep8,
              picture.bytes.data());
  file.images.push_back(std::move(picture));
  return true;
}

}  // namespace vanta::gfxutil
