// Where the alpha, red, green and blue bits of a pixel sit in each 16- and 32-bit colour format,
// so fades and blurs treat every channel on its own whatever the bitmap's format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gpu/gpu.h"

namespace vanta::bitmap {

struct Channel {
  int shift = 0, bits = 0;  // bits 0: the format has no such channel
  std::uint32_t Get(std::uint32_t pixel) const { return (pixel >> shift) & Mask(); }
  std::uint32_t Put(std::uint32_t value) const { return (value & Mask()) << shift; }
  std::uint32_t Mask() const { return bits == 0 ? 0u : (1u << bits) - 1u; }
};

struct PixelLayout {
  int bytes = 0;                   // 2 or 4
  std::array<Channel, 4> channels;  // alpha, red, green, blue
};

// The layout of a colour format; nothing for formats the pixel effects leave alone.
std::optional<PixelLayout> LayoutOf(gpu::Format format);

}  // namespace vanta::bitmap
