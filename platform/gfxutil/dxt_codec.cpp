// Blocks are encoded from 4 x 4 texels gathered with the picture's edge repeated, so pictures of
// any size encode; the decoder ignores the padding.
#include "platform/gfxutil/dxt_codec.h"

#include <stb_dxt.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gpu/dxt.h"

namespace vanta::gfxutil {
namespace {

using Block = std::array<std::uint32_t, 16>;  // 0xAARRGGBB texels, row by row

// DXT2 and DXT4 store colour premultiplied by alpha.
bool Premultiplied(gpu::Format format) {
  return format == gpu::format::DXT2 || format == gpu::format::DXT4;
}

// Scales R, G and B by numerator/denominator with rounding, clamping at 255; alpha passes through.
// Example: 0x80FF4000 scaled by 128/255 gives red (32640+127)/255 = 128 and green (8192+127)/255 =
// 32, so 0x80802000. The denominator must not be zero.
std::uint32_t Scale(std::uint32_t p, std::uint32_t numerator, std::uint32_t denominator) {
  std::uint32_t out = p & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = std::min(255u, (((p >> shift) & 0xFF) * numerator + denominator / 2) /
                                               denominator);
    out |= c << shift;
  }
  return out;
}

// Coordinates past the edge clamp to the last column or row. For a 6-wide picture, the second
// block repeats column 5 in its last two columns. Needs width and height of at least 1.
Block Gather(const ArgbImage& image, std::uint32_t bx, std::uint32_t by) {
  Block block{};
  for (std::uint32_t i = 0; i < 16; ++i) {
    const std::uint32_t x = std::min(bx * 4 + i % 4, image.width - 1);
    const std::uint32_t y = std::min(by * 4 + i / 4, image.height - 1);
    block[i] = image.At(x, y);
  }
  return block;
}

// stb_dxt's colour block (8 bytes) of the texels, given as R,G,B,A bytes.
void ColourBlock(const Block& block, std::uint8_t* out) {
  // Alpha is fixed at 255 so the colour block is computed from colour alone.
  std::array<std::uint8_t, 64> rgba{};
  for (int i = 0; i < 16; ++i) {
    rgba[i * 4 + 0] = static_cast<std::uint8_t>(block[i] >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(block[i] >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(block[i]);
    rgba[i * 4 + 3] = 255;
  }
  stb_compress_dxt_block(out, rgba.data(), 0, STB_DXT_HIGHQUAL);
}

// stb_dxt's interpolated alpha block (the first 8 bytes of its DXT5 block).
void InterpolatedAlphaBlock(const Block& block, std::uint8_t* out) {
  std::array<std::uint8_t, 64> rgba{};
  // Only alpha is filled in; the colour half of the DXT5 result is discarded, so the zero colour
  // does not matter.
  for (int i = 0; i < 16; ++i) rgba[i * 4 + 3] = static_cast<std::uint8_t>(block[i] >> 24);
  std::array<std::uint8_t, 16> dxt5{};
  stb_compress_dxt_block(dxt5.data(), rgba.data(), 1, STB_DXT_HIGHQUAL);
  std::memcpy(out, dxt5.data(), 8);
}

// Each alpha is rounded to 4 bits (200 becomes (3000+127)/255 = 12), two texels per byte, with the
// even texel in the low nibble.
void ExplicitAlphaBlock(const Block& block, std::uint8_t* out) {
  std::memset(out, 0, 8);
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t nibble = ((block[i] >> 24) * 15 + 127) / 255;
    out[i / 2] |= static_cast<std::uint8_t>(nibble << (4 * (i % 2)));
  }
}

// Little-endian 16-bit word at p.
std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Widens each channel by repeating its top bits: red 31 becomes 255, green 32 becomes 128|8 = 136.
std::array<int, 3> Rgb565(std::uint16_t c) {
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// DXT1 with transparent texels: the three-colour mode (first endpoint not above the second),
// whose fourth index is transparent black; the endpoints come from the opaque texels.
void ThreeColourBlock(const Block& block, std::uint8_t* out) {
  // Transparent texels take the first opaque texel's value (0 when none) so they do not pull the
  // endpoints.
  Block opaque = block;
  const auto firstOpaque = std::find_if(block.begin(), block.end(),
                                        [](std::uint32_t p) { return (p >> 24) >= 128; });
  for (std::uint32_t& p : opaque)
    if ((p >> 24) < 128) p = firstOpaque == block.end() ? 0 : *firstOpaque;
  ColourBlock(opaque, out);
  std::uint16_t c0 = Word(out), c1 = Word(out + 2);
  // Putting the smaller word first selects the three-colour mode; equal endpoints also select it.
  if (c0 > c1) std::swap(c0, c1);
  const std::array<int, 3> e0 = Rgb565(c0), e1 = Rgb565(c1);
  std::array<std::array<int, 3>, 3> palette{e0, e1, {}};
  // The third palette entry is the per-channel midpoint of the two endpoints.
  for (int c = 0; c < 3; ++c) palette[2][c] = (e0[c] + e1[c]) / 2;
  std::uint32_t indices = 0;
  for (int i = 0; i < 16; ++i) {
    // Texels under 128 alpha keep index 3, transparent black. Opaque ones take the nearest of the
    // three colours by squared RGB distance, ties keeping the lower index.
    std::uint32_t index = 3;
    if ((block[i] >> 24) >= 128) {
      const int texel[3] = {static_cast<int>((block[i] >> 16) & 0xFF),
                            static_cast<int>((block[i] >> 8) & 0xFF),
                            static_cast<int>(block[i] & 0xFF)};
      int best = 1 << 30;
      for (std::uint32_t k = 0; k < 3; ++k) {
        int distance = 0;
        for (int c = 0; c < 3; ++c) distance += (texel[c] - palette[k][c]) * (texel[c] - palette[k][c]);
        if (distance < best) {
          best = distance;
          index = k;
        }
      }
    }
    // Two bits per texel, with texel 0 in the lowest bits.
    indices |= index << (2 * i);
  }
  const std::uint8_t bytes[8] = {
      static_cast<std::uint8_t>(c0), static_cast<std::uint8_t>(c0 >> 8),
      static_cast<std::uint8_t>(c1), static_cast<std::uint8_t>(c1 >> 8),
      static_cast<std::uint8_t>(indices), static_cast<std::uint8_t>(indices >> 8),
      static_cast<std::uint8_t>(indices >> 16), static_cast<std::uint8_t>(indices >> 24)};
  std::memcpy(out, bytes, 8);
}

// The block is taken by value because premultiplication rewrites it.
void EncodeBlock(gpu::Format format, Block block, std::uint8_t* out) {
  using namespace gpu::format;
  // DXT1 has no alpha block, so one texel under 128 alpha switches the whole block to three-colour
  // mode.
  if (format == DXT1) {
    const bool transparent =
        std::any_of(block.begin(), block.end(), [](std::uint32_t p) { return (p >> 24) < 128; });
    if (transparent) ThreeColourBlock(block, out);
    else ColourBlock(block, out);
    return;
  }
  if (Premultiplied(format))
    for (std::uint32_t& p : block) p = Scale(p, p >> 24, 255);
  // The alpha block fills the first 8 bytes and the colour block the next 8.
  if (format == DXT2 || format == DXT3) ExplicitAlphaBlock(block, out);
  else InterpolatedAlphaBlock(block, out);
  ColourBlock(block, out + 8);
}

}  // namespace

bool IsDxtFormat(gpu::Format format) {
  using namespace gpu::format;
  return format == DXT1 || format == DXT2 || format == DXT3 || format == DXT4 || format == DXT5;
}

ArgbImage DecodeDxtPicture(const Picture& picture) {
  ArgbImage image{picture.width, picture.height, {}};
  image.pixels.resize(std::size_t{picture.width} * picture.height);
  // The decoder writes 4 bytes per texel straight into the 0xAARRGGBB words.
  gpu::DecodeDxt(picture.format, picture.bytes.data(), picture.pitch,
                 static_cast<int>(picture.width), static_cast<int>(picture.height),
                 reinterpret_cast<std::uint8_t*>(image.pixels.data()));
  // Divides premultiplication back out. Texels with alpha 0 become 0, since their colour cannot be
  // recovered.
  if (Premultiplied(picture.format))
    for (std::uint32_t& p : image.pixels) p = (p >> 24) == 0 ? 0 : Scale(p, 255, p >> 24);
  return image;
}

Picture EncodeDxtPicture(const ArgbImage& image, gpu::Format format) {
  Picture picture = MakePicture(format, image.width, image.height);
  // DXT1 blocks are 8 bytes; the others add an 8-byte alpha block.
  const std::size_t blockBytes = format == gpu::format::DXT1 ? 8 : 16;
  // Block counts round up (a 5 x 5 picture is 2 x 2 blocks), and each block row starts one pitch
  // further on.
  for (std::uint32_t by = 0; by * 4 < image.height; ++by)
    for (std::uint32_t bx = 0; bx * 4 < image.width; ++bx)
      EncodeBlock(format, Gather(image, bx, by),
                  picture.bytes.data() + by * picture.pitch + bx * blockBytes);
  return picture;
}

}  // namespace vanta::gfxutil
