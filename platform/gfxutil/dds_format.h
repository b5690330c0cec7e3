// The DDS file layout shared by its reader and writer: the 128-byte start ("DDS " and the
// header), its flags, and the pixel-format description of every format DDS files carry here.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil::dds {

inline constexpr std::uint32_t kMagic = 0x20534444;  // "DDS "
inline constexpr std::uint32_t kHeaderSize = 124, kPixelFormatSize = 32;

namespace flags {  // header flags
inline constexpr std::uint32_t Caps = 0x1, Height = 0x2, Width = 0x4, Pitch = 0x8,
                               PixelFormat = 0x1000, MipMapCount = 0x20000,
                               LinearSize = 0x80000, Depth = 0x800000;
}
namespace pf {  // pixel-format flags
inline constexpr std::uint32_t AlphaPixels = 0x1, Alpha = 0x2, FourCC = 0x4, Rgb = 0x40,
                               Luminance = 0x20000;
}
namespace caps {
inline constexpr std::uint32_t Complex = 0x8, Texture = 0x1000, MipMap = 0x400000;
inline constexpr std::uint32_t CubeMap = 0x200, AllFaces = 0xFC00, Volume = 0x200000;
}

struct PixelFormat {
  std::uint32_t flags = 0, fourCC = 0, bits = 0;
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

// The description a DDS file gives `format`; false for formats DDS files do not carry here.
bool Describe(gpu::Format format, PixelFormat& description);
// The device format a description names; format::Unknown when none.
gpu::Format FormatOf(const PixelFormat& description);

}  // namespace vanta::gfxutil::dds
