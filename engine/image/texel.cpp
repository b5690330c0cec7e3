// Texel packing of the 32- and 16-bit colour formats (see texel.h).
#include "engine/image/texel.h"

#include <cstring>

namespace vanta::image {

namespace {

// Bits of one 16-bit format: widths of alpha, red, green and blue, blue lowest.
struct Packing16 {
  int a, r, g, b;
};

// Only these five 16-bit layouts are known; others return false. X formats give alpha width 0, so
// their spare bits are written as zero and read back as full alpha.
bool Packing16Of(gpu::Format format, Packing16& p) {
  switch (format) {
    case gpu::format::A1R5G5B5: p = {1, 5, 5, 5}; return true;
    case gpu::format::X1R5G5B5: p = {0, 5, 5, 5}; return true;
    case gpu::format::R5G6B5: p = {0, 5, 6, 5}; return true;
    case gpu::format::A4R4G4B4: p = {4, 4, 4, 4}; return true;
    case gpu::format::X4R4G4B4: p = {0, 4, 4, 4}; return true;
    default: return false;
  }
}

// Keeps the top bits of an 8-bit value: 200 narrowed to 5 bits is 25.
std::uint32_t Narrow(std::uint32_t value8, int bits) { return value8 >> (8 - bits); }
// Widens by repeating the high bits, so full scale stays full scale.
std::uint32_t Widen(std::uint32_t value, int bits) {
  // For Widen(31, 5): 31 << 3 = 248, then 248 | 248 >> 5 = 255. Widen(1, 1) fills likewise to 255.
  std::uint32_t wide = value << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) wide |= wide >> filled;
  return wide & 0xFF;
}

bool Is32Bit(gpu::Format format) {
  return format == gpu::format::A8R8G8B8 || format == gpu::format::X8R8G8B8;
}

}  // namespace

// 32-bit formats store argb unchanged, alpha byte included. 16-bit formats pack from alpha down to
// blue, so blue takes the low bits. Unknown formats return false without writing.
bool WriteTexel(gpu::Format format, void* texel, std::uint32_t argb) {
  if (Is32Bit(format)) {
    std::memcpy(texel, &argb, 4);
    return true;
  }
  Packing16 p;
  if (!Packing16Of(format, p)) return false;
  const std::uint32_t parts[4] = {argb >> 24, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
  const int widths[4] = {p.a, p.r, p.g, p.b};
  std::uint32_t packed = 0;
  for (int i = 0; i < 4; ++i)
    if (widths[i] > 0) packed = (packed << widths[i]) | Narrow(parts[i], widths[i]);
  const auto word = static_cast<std::uint16_t>(packed);
  std::memcpy(texel, &word, 2);
  return true;
}

bool ReadTexel(gpu::Format format, const void* texel, std::uint32_t& argb) {
  if (Is32Bit(format)) {
    std::memcpy(&argb, texel, 4);
    // The padding byte of X8R8G8B8 is ignored by forcing full alpha.
    if (format == gpu::format::X8R8G8B8) argb |= 0xFF000000u;
    return true;
  }
  Packing16 p;
  if (!Packing16Of(format, p)) return false;
  std::uint16_t word = 0;
  std::memcpy(&word, texel, 2);
  std::uint32_t value = word;
  // Unpacking starts at the low bits, so widths run blue first. A format with no alpha bits keeps
  // the preset 0xFF.
  const int widths[4] = {p.b, p.g, p.r, p.a};
  std::uint32_t parts[4] = {0, 0, 0, 0xFF};  // blue, green, red, alpha
  for (int i = 0; i < 4; ++i) {
    if (widths[i] == 0) continue;
    parts[i] = Widen(value & ((1u << widths[i]) - 1), widths[i]);
    value >>= widths[i];
  }
  argb = (parts[3] << 24) | (parts[2] << 16) | (parts[1] << 8) | parts[0];
  return true;
}

}  // namespace vanta::image
