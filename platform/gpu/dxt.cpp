// DXT1-5 block decoding (the published S3TC layouts): a 64-bit colour block of two R5G6B5
// endpoints and 2-bit indices; DXT2/3 add 4-bit explicit alpha, DXT4/5 interpolated alpha with
// 3-bit indices. DXT2 and DXT4 are premultiplied forms with the same layout.
#include "platform/gpu/dxt.h"

#include <array>

namespace vanta::gpu {
namespace {

using Texel = std::array<std::uint8_t, 4>;  // B, G, R, A

std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

Texel Endpoint(std::uint16_t c) {
  const unsigned r = (c >> 11) & 31u, g = (c >> 5) & 63u, b = c & 31u;
  return {static_cast<std::uint8_t>((b << 3) | (b >> 2)),
          static_cast<std::uint8_t>((g << 2) | (g >> 4)),
          static_cast<std::uint8_t>((r << 3) | (r >> 2)), 255};
}

Texel Mix(const Texel& a, const Texel& b, unsigned wa, unsigned wb) {
  Texel t{};
  for (int i = 0; i < 3; ++i) t[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * wb) / (wa + wb));
  t[3] = 255;
  return t;
}

// The four colours of a colour block; `threeColour` allows DXT1's mode with transparent black.
std::array<Texel, 4> Palette(const std::uint8_t* block, bool threeColour) {
  const std::uint16_t c0 = Word(block), c1 = Word(block + 2);
  const Texel e0 = Endpoint(c0), e1 = Endpoint(c1);
  if (!threeColour || c0 > c1) return {e0, e1, Mix(e0, e1, 2, 1), Mix(e0, e1, 1, 2)};
  return {e0, e1, Mix(e0, e1, 1, 1), Texel{0, 0, 0, 0}};
}

std::array<std::uint8_t, 8> AlphaPalette(std::uint8_t a0, std::uint8_t a1) {
  std::array<std::uint8_t, 8> alpha{a0, a1};
  if (a0 > a1) {
    for (unsigned code = 2; code < 8; ++code)
      alpha[code] = static_cast<std::uint8_t>((a0 * (8 - code) + a1 * (code - 1)) / 7);
  } else {
    for (unsigned code = 2; code < 6; ++code)
      alpha[code] = static_cast<std::uint8_t>((a0 * (6 - code) + a1 * (code - 1)) / 5);
    alpha[6] = 0;
    alpha[7] = 255;
  }
  return alpha;
}

// The 16 texels of one block, row by row.
std::array<Texel, 16> DecodeBlock(Format format, const std::uint8_t* block) {
  const bool dxt1 = format == format::DXT1;
  const std::uint8_t* colour = dxt1 ? block : block + 8;
  const std::array<Texel, 4> palette = Palette(colour, dxt1);
  const std::uint32_t indices =
      Word(colour + 4) | (static_cast<std::uint32_t>(Word(colour + 6)) << 16);
  std::array<Texel, 16> texels{};
  for (int i = 0; i < 16; ++i) texels[i] = palette[(indices >> (2 * i)) & 3u];
  if (format == format::DXT2 || format == format::DXT3) {
    for (int i = 0; i < 16; ++i) {
      const unsigned nibble = (block[i / 2] >> (4 * (i % 2))) & 15u;
      texels[i][3] = static_cast<std::uint8_t>(nibble * 17);
    }
  } else if (format == format::DXT4 || format == format::DXT5) {
    const std::array<std::uint8_t, 8> alpha = AlphaPalette(block[0], block[1]);
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) texels[i][3] = alpha[(bits >> (3 * i)) & 7u];
  }
  return texels;
}

}  // namespace

void DecodeDxt(Format format, const std::uint8_t* blocks, std::size_t blockRowBytes, int width,
               int height, std::uint8_t* pixels) {
  const int blockBytes = format == format::DXT1 ? 8 : 16;
  for (int by = 0; by * 4 < height; ++by) {
    for (int bx = 0; bx * 4 < width; ++bx) {
      const std::array<Texel, 16> texels =
          DecodeBlock(format, blocks + by * blockRowBytes + bx * blockBytes);
      for (int i = 0; i < 16; ++i) {
        const int x = bx * 4 + i % 4, y = by * 4 + i / 4;
        if (x >= width || y >= height) continue;
        std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        for (int c = 0; c < 4; ++c) out[c] = texels[i][c];
      }
    }
  }
}

}  // namespace vanta::gpu
