// Every packed format is described by its size and four channel masks over a little-endian word
// of up to 64 bits, so one pair of loops reads and writes them all.
#include "platform/gfxutil/pixel_rows.h"

#include <bit>
#include <cstring>

#include "platform/gfxutil/dxt_codec.h"

namespace vanta::gfxutil {
namespace {

static_assert(std::endian::native == std::endian::little,
              "0xAARRGGBB words are B,G,R,A bytes in memory");

struct Layout {
  int bytes = 0;
  std::uint64_t a = 0, r = 0, g = 0, b = 0;  // r holds the luminance mask of luminance formats
  bool luminance = false;
};

bool LayoutOf(gpu::Format format, Layout& layout) {
  using namespace gpu::format;
  constexpr std::uint64_t k16 = 0xFFFF;
  switch (format) {
    case A8R8G8B8: layout = {4, 0xFF000000, 0xFF0000, 0xFF00, 0xFF}; return true;
    case X8R8G8B8: layout = {4, 0, 0xFF0000, 0xFF00, 0xFF}; return true;
    case R8G8B8: layout = {3, 0, 0xFF0000, 0xFF00, 0xFF}; return true;
    case R5G6B5: layout = {2, 0, 0xF800, 0x7E0, 0x1F}; return true;
    case X1R5G5B5: layout = {2, 0, 0x7C00, 0x3E0, 0x1F}; return true;
    case A1R5G5B5: layout = {2, 0x8000, 0x7C00, 0x3E0, 0x1F}; return true;
    case A4R4G4B4: layout = {2, 0xF000, 0xF00, 0xF0, 0xF}; return true;
    case X4R4G4B4: layout = {2, 0, 0xF00, 0xF0, 0xF}; return true;
    case R3G3B2: layout = {1, 0, 0xE0, 0x1C, 0x3}; return true;
    case A8R3G3B2: layout = {2, 0xFF00, 0xE0, 0x1C, 0x3}; return true;
    case A8: layout = {1, 0xFF, 0, 0, 0}; return true;
    case A2B10G10R10: layout = {4, 0xC0000000, 0x3FF, 0xFFC00, 0x3FF00000}; return true;
    case A2R10G10B10: layout = {4, 0xC0000000, 0x3FF00000, 0xFFC00, 0x3FF}; return true;
    case A8B8G8R8: layout = {4, 0xFF000000, 0xFF, 0xFF00, 0xFF0000}; return true;
    case X8B8G8R8: layout = {4, 0, 0xFF, 0xFF00, 0xFF0000}; return true;
    case G16R16: layout = {4, 0, k16, k16 << 16, 0}; return true;
    case A16B16G16R16: layout = {8, k16 << 48, k16, k16 << 16, k16 << 32}; return true;
    case L8: layout = {1, 0, 0xFF, 0, 0, true}; return true;
    case A8L8: layout = {2, 0xFF00, 0xFF, 0, 0, true}; return true;
    case A4L4: layout = {1, 0xF0, 0xF, 0, 0, true}; return true;
    default: return false;
  }
}

std::uint32_t Widen(std::uint64_t word, std::uint64_t mask, std::uint32_t missing) {
  if (mask == 0) return missing;
  const std::uint64_t max = mask >> std::countr_zero(mask);
  const std::uint64_t value = (word & mask) >> std::countr_zero(mask);
  return static_cast<std::uint32_t>((value * 255 + max / 2) / max);
}

std::uint64_t Narrow(std::uint32_t value, std::uint64_t mask) {
  if (mask == 0) return 0;
  const std::uint64_t max = mask >> std::countr_zero(mask);
  return ((value * max + 127) / 255) << std::countr_zero(mask);
}

std::uint32_t Luminance(std::uint32_t argb) {
  const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return (r * 77 + g * 150 + b * 29 + 128) >> 8;
}

}  // namespace

bool IsPackedFormat(gpu::Format format) {
  Layout layout;
  return LayoutOf(format, layout);
}

bool IsConvertibleFormat(gpu::Format format) {
  return IsPackedFormat(format) || IsDxtFormat(format);
}

bool FormatHasAlpha(gpu::Format format) {
  Layout layout;
  if (LayoutOf(format, layout)) return layout.a != 0;
  return IsDxtFormat(format);
}

void RowToArgb(gpu::Format format, const std::uint8_t* row, std::uint32_t width,
               std::uint32_t* argb) {
  Layout l;
  LayoutOf(format, l);
  const bool colourless = l.r == 0 && l.g == 0 && l.b == 0;
  const std::uint32_t missingColour = colourless ? 0 : 255;
  for (std::uint32_t x = 0; x < width; ++x) {
    std::uint64_t word = 0;
    std::memcpy(&word, row + std::size_t{x} * l.bytes, l.bytes);
    const std::uint32_t a = Widen(word, l.a, 255);
    std::uint32_t r = Widen(word, l.r, missingColour), g, b;
    if (l.luminance) {
      g = b = r;
    } else {
      g = Widen(word, l.g, missingColour);
      b = Widen(word, l.b, missingColour);
    }
    argb[x] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

void RowFromArgb(gpu::Format format, const std::uint32_t* argb, std::uint32_t width,
                 std::uint8_t* row) {
  Layout l;
  LayoutOf(format, l);
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t p = argb[x];
    std::uint64_t word = Narrow(p >> 24, l.a);
    if (l.luminance) {
      word |= Narrow(Luminance(p), l.r);
    } else {
      word |= Narrow((p >> 16) & 0xFF, l.r) | Narrow((p >> 8) & 0xFF, l.g) | Narrow(p & 0xFF, l.b);
    }
    std::memcpy(row + std::size_t{x} * l.bytes, &word, l.bytes);
  }
}

ArgbImage ToArgb(const Picture& picture) {
  if (IsDxtFormat(picture.format)) return DecodeDxtPicture(picture);
  ArgbImage image{picture.width, picture.height, {}};
  image.pixels.resize(std::size_t{picture.width} * picture.height);
  for (std::uint32_t y = 0; y < picture.height; ++y)
    RowToArgb(picture.format, picture.bytes.data() + y * picture.pitch, picture.width,
              &image.At(0, y));
  return image;
}

Picture FromArgb(const ArgbImage& image, gpu::Format format) {
  if (IsDxtFormat(format)) return EncodeDxtPicture(image, format);
  Picture picture = MakePicture(format, image.width, image.height);
  for (std::uint32_t y = 0; y < image.height; ++y)
    RowFromArgb(format, image.pixels.data() + std::size_t{y} * image.width, image.width,
                picture.bytes.data() + y * picture.pitch);
  return picture;
}

}  // namespace vanta::gfxutil
