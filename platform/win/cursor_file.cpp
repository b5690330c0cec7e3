// The .cur reader. A cursor file is a directory of images (each with a hotspot) followed by the
// images, each a DIB whose header gives twice the height: the colour (XOR) bitmap, then the 1-bit
// AND mask, rows bottom-up and padded to 4 bytes. Every read goes through Slice, which checks the
// range against the file, so a short or hostile file gives null rather than a read out of bounds.
#include "platform/win/cursor_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vanta::win {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr int kLargestImage = 256;      // the directory cannot name a larger one
constexpr int kLargestRequest = 1024;   // cursors are never drawn larger
constexpr int kDefaultCursorSize = 32;  // chooses the image when no size is asked for
constexpr std::uintmax_t kLargestFile = 4u << 20;

std::optional<Bytes> Slice(Bytes bytes, std::uint64_t offset, std::uint64_t count) {
  if (offset > bytes.size() || count > bytes.size() - offset) return std::nullopt;
  return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::uint16_t U16(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int32_t I32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

struct DirectoryEntry {
  int width = 0, height = 0;
  int hotspotX = 0, hotspotY = 0;
  Bytes image;
};

bool IsPng(Bytes image) {
  constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return image.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), image.begin());
}

// Type 2 is a cursor directory. Type 1, an icon directory (which is what some tools write under
// the .cur name), has no hotspot; its images are read with the hotspot at the top-left corner.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(Bytes file) {
  const auto header = Slice(file, 0, 6);
  if (!header) return std::nullopt;
  const std::uint16_t reserved = U16(*header, 0), type = U16(*header, 2), count = U16(*header, 4);
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
  const auto table = Slice(file, 6, std::uint64_t{count} * 16);
  if (!table) return std::nullopt;

  std::vector<DirectoryEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const Bytes e = table->subspan(i * 16, 16);
    const auto image = Slice(file, U32(e, 12), U32(e, 8));
    if (!image) return std::nullopt;
    DirectoryEntry entry;
    entry.width = e[0] == 0 ? 256 : e[0];
    entry.height = e[1] == 0 ? 256 : e[1];
    if (type == 2) {
      entry.hotspotX = U16(e, 4);
      entry.hotspotY = U16(e, 6);
    }
    entry.image = *image;
    entries.push_back(entry);
  }
  return entries;
}

// The image nearest the wanted size; on a tie the larger, which scales down rather than up.
const DirectoryEntry* ChooseEntry(const std::vector<DirectoryEntry>& entries, int width,
                                  int height) {
  const DirectoryEntry* best = nullptr;
  for (const DirectoryEntry& entry : entries) {
    if (IsPng(entry.image)) continue;
    if (!best) {
      best = &entry;
      continue;
    }
    const int distance = std::abs(entry.width - width) + std::abs(entry.height - height);
    const int bestDistance = std::abs(best->width - width) + std::abs(best->height - height);
    if (distance < bestDistance ||
        (distance == bestDistance && entry.width * entry.height > best->width * best->height))
      best = &entry;
  }
  return best;
}

struct Dib {
  int width = 0, height = 0, bitsPerPixel = 0;
  Bytes palette, colour, mask;
  std::size_t colourStride = 0, maskStride = 0;
};

std::optional<Dib> ReadDib(Bytes image) {
  const auto header = Slice(image, 0, 40);
  if (!header) return std::nullopt;
  const std::uint32_t headerSize = U32(*header, 0);
  Dib dib;
  dib.width = I32(*header, 4);
  const std::int32_t doubledHeight = I32(*header, 8);
  dib.bitsPerPixel = U16(*header, 14);
  const std::uint32_t compression = U32(*header, 16), coloursUsed = U32(*header, 32);
  dib.height = doubledHeight / 2;
  if (headerSize < 40 || compression != 0 || dib.width < 1 || dib.width > kLargestImage ||
      doubledHeight < 2 || dib.height > kLargestImage)
    return std::nullopt;
  const int bits = dib.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;

  std::uint64_t paletteEntries = 0;
  if (bits <= 8) {
    paletteEntries = coloursUsed != 0 ? coloursUsed : 1u << bits;
    if (paletteEntries > (1u << bits)) return std::nullopt;
  }
  dib.colourStride = (static_cast<std::size_t>(dib.width) * bits + 31) / 32 * 4;
  dib.maskStride = (static_cast<std::size_t>(dib.width) + 31) / 32 * 4;
  const std::uint64_t colourBytes = std::uint64_t{dib.colourStride} * dib.height;
  const std::uint64_t maskBytes = std::uint64_t{dib.maskStride} * dib.height;
  const auto palette = Slice(image, headerSize, paletteEntries * 4);
  const auto colour = Slice(image, std::uint64_t{headerSize} + paletteEntries * 4, colourBytes);
  const auto mask =
      Slice(image, std::uint64_t{headerSize} + paletteEntries * 4 + colourBytes, maskBytes);
  if (!palette || !colour || !mask) return std::nullopt;
  dib.palette = *palette;
  dib.colour = *colour;
  dib.mask = *mask;
  return dib;
}

struct Texel {
  std::uint32_t rgb = 0;
  std::uint8_t alpha = 0;
};

Texel ReadTexel(const Dib& dib, Bytes row, int x) {
  switch (dib.bitsPerPixel) {
    case 24: {
      const std::size_t at = static_cast<std::size_t>(x) * 3;
      return {static_cast<std::uint32_t>(row[at] | (row[at + 1] << 8) | (row[at + 2] << 16)), 0};
    }
    case 32:
      return {U32(row, static_cast<std::size_t>(x) * 4) & 0xFFFFFFu, row[x * 4 + 3]};
    default:
      break;
  }
  const int bits = dib.bitsPerPixel;
  const int bitOffset = x * bits;
  const int shift = 8 - bits - bitOffset % 8;
  const std::size_t index = (row[bitOffset / 8] >> shift) & ((1 << bits) - 1);
  if (index * 4 >= dib.palette.size()) return {};
  return {U32(dib.palette, index * 4) & 0xFFFFFFu, 0};
}

CursorImage DecodeDib(const Dib& dib) {
  std::vector<Texel> texels(static_cast<std::size_t>(dib.width) * dib.height);
  std::vector<bool> masked(texels.size());
  bool anyAlpha = false;
  for (int y = 0; y < dib.height; ++y) {
    const std::size_t sourceRow =
        static_cast<std::size_t>(dib.height - 1 - y);  // rows are bottom-up
    const Bytes colourRow = dib.colour.subspan(sourceRow * dib.colourStride, dib.colourStride);
    const Bytes maskRow = dib.mask.subspan(sourceRow * dib.maskStride, dib.maskStride);
    for (int x = 0; x < dib.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * dib.width + x;
      texels[at] = ReadTexel(dib, colourRow, x);
      masked[at] = (maskRow[x / 8] >> (7 - x % 8)) & 1;
      anyAlpha = anyAlpha || texels[at].alpha != 0;
    }
  }

  CursorImage image;
  image.width = dib.width;
  image.height = dib.height;
  image.pixels.resize(texels.size());
  for (std::size_t i = 0; i < texels.size(); ++i) {
    const Texel t = texels[i];
    if (anyAlpha) image.pixels[i] = (std::uint32_t{t.alpha} << 24) | t.rgb;
    // Without alpha the AND mask decides. A masked pixel with colour would invert the screen,
    // which a colour cursor cannot do: it is drawn black so that it stays visible.
    else if (!masked[i])
      image.pixels[i] = 0xFF000000u | t.rgb;
    else
      image.pixels[i] = t.rgb != 0 ? 0xFF000000u : 0;
  }
  return image;
}

CursorImage Scale(const CursorImage& source, int width, int height) {
  CursorImage scaled;
  scaled.width = width;
  scaled.height = height;
  scaled.hotspotX = source.hotspotX * width / source.width;
  scaled.hotspotY = source.hotspotY * height / source.height;
  scaled.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      scaled.pixels[static_cast<std::size_t>(y) * width + x] =
          source.pixels[static_cast<std::size_t>(y * source.height / height) * source.width +
                        x * source.width / width];
  return scaled;
}

}  // namespace

std::optional<CursorImage> DecodeCursorFile(Bytes file, int width, int height) {
  if (width > kLargestRequest || height > kLargestRequest) return std::nullopt;
  const bool ownSize = width <= 0 || height <= 0;
  const auto entries = ReadDirectory(file);
  if (!entries) return std::nullopt;
  const DirectoryEntry* entry = ChooseEntry(*entries, ownSize ? kDefaultCursorSize : width,
                                            ownSize ? kDefaultCursorSize : height);
  if (!entry) return std::nullopt;
  const auto dib = ReadDib(entry->image);
  if (!dib) return std::nullopt;

  CursorImage image = DecodeDib(*dib);
  image.hotspotX = std::min(entry->hotspotX, image.width - 1);
  image.hotspotY = std::min(entry->hotspotY, image.height - 1);
  if (ownSize || (width == image.width && height == image.height)) return image;
  return Scale(image, width, height);
}

std::optional<CursorImage> ReadCursorFile(const std::string& path, int width, int height) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLargestFile) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return DecodeCursorFile(bytes, width, height);
}

}  // namespace vanta::win
