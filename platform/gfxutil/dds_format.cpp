// One table of (format, description) pairs serves both directions. Descriptions are matched on
// their kind flags, bit count and masks; FourCC formats (DXT and the numbered wide formats) on
// the code alone.
#include "platform/gfxutil/dds_format.h"

#include <array>

namespace vanta::gfxutil::dds {
namespace {

using namespace gpu::format;

// Pairs a device format with the description its DDS header carries; the one table answers lookups
// both by format and by description.
struct Entry {
  gpu::Format format;
  PixelFormat description;
};

// Arguments follow PixelFormat's field order (flags, fourCC, bits, masks). A nonzero alpha mask
// also sets AlphaPixels, so A8R8G8B8 gets Rgb|AlphaPixels while X8R8G8B8 gets Rgb alone.
constexpr PixelFormat Masks(std::uint32_t kind, std::uint32_t bits, std::uint32_t r,
                            std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return {kind | (a ? pf::AlphaPixels : 0u), 0, bits, r, g, b, a};
}
// The format value itself becomes the code; bits and masks stay zero.
constexpr PixelFormat Code(gpu::Format format) { return {pf::FourCC, format, 0, 0, 0, 0, 0}; }

// Both lookups scan in this order and take the first match.
constexpr std::array<Entry, 25> kTable{{
    {A8R8G8B8, Masks(pf::Rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)},
    {X8R8G8B8, Masks(pf::Rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0)},
    {A8B8G8R8, Masks(pf::Rgb, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)},
    {X8B8G8R8, Masks(pf::Rgb, 32, 0xFF, 0xFF00, 0xFF0000, 0)},
    {A2B10G10R10, Masks(pf::Rgb, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000)},
    {A2R10G10B10, Masks(pf::Rgb, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000)},
    {G16R16, Masks(pf::Rgb, 32, 0xFFFF, 0xFFFF0000, 0, 0)},
    {R8G8B8, Masks(pf::Rgb, 24, 0xFF0000, 0xFF00, 0xFF, 0)},
    {R5G6B5, Masks(pf::Rgb, 16, 0xF800, 0x7E0, 0x1F, 0)},
    {X1R5G5B5, Masks(pf::Rgb, 16, 0x7C00, 0x3E0, 0x1F, 0)},
    {A1R5G5B5, Masks(pf::Rgb, 16, 0x7C00, 0x3E0, 0x1F, 0x8000)},
    {A4R4G4B4, Masks(pf::Rgb, 16, 0xF00, 0xF0, 0xF, 0xF000)},
    {X4R4G4B4, Masks(pf::Rgb, 16, 0xF00, 0xF0, 0xF, 0)},
    {A8R3G3B2, Masks(pf::Rgb, 16, 0xE0, 0x1C, 0x3, 0xFF00)},
    {R3G3B2, Masks(pf::Rgb, 8, 0xE0, 0x1C, 0x3, 0)},
    {L8, Masks(pf::Luminance, 8, 0xFF, 0, 0, 0)},
    {A8L8, Masks(pf::Luminance, 16, 0xFF, 0, 0, 0xFF00)},
    {A4L4, Masks(pf::Luminance, 8, 0xF, 0, 0, 0xF0)},
    {A8, {pf::Alpha, 0, 8, 0, 0, 0, 0xFF}},
    {A16B16G16R16, Code(A16B16G16R16)},
    {DXT1, Code(DXT1)},
    {DXT2, Code(DXT2)},
    {DXT3, Code(DXT3)},
    {DXT4, Code(DXT4)},
    {DXT5, Code(DXT5)},
}};

// The kind bits FormatOf compares. AlphaPixels is left out, so alpha is matched through the alpha
// mask instead.
constexpr std::uint32_t kKinds = pf::FourCC | pf::Rgb | pf::Luminance | pf::Alpha;

}  // namespace

// Linear scan; `description` is left untouched when false is returned.
bool Describe(gpu::Format format, PixelFormat& description) {
  for (const Entry& entry : kTable)
    if (entry.format == format) {
      description = entry.description;
      return true;
    }
  return false;
}

gpu::Format FormatOf(const PixelFormat& d) {
  for (const Entry& entry : kTable) {
    const PixelFormat& e = entry.description;
    // A FourCC file is matched on its code alone, ignoring its bits and masks, and never matches a
    // mask entry.
    if (d.flags & pf::FourCC) {
      if ((e.flags & pf::FourCC) && e.fourCC == d.fourCC) return entry.format;
      continue;
    }
    // Alpha masks count only when the file says it has alpha.
    const std::uint32_t alpha = (d.flags & (pf::AlphaPixels | pf::Alpha)) ? d.alpha : 0;
    // Example: a 32-bit Rgb file with masks 0xFF0000/0xFF00/0xFF and 0xFF000000 but no AlphaPixels
    // flag has its alpha taken as 0. It therefore matches X8R8G8B8, not A8R8G8B8.
    if ((e.flags & kKinds) == (d.flags & kKinds) && e.bits == d.bits && e.red == d.red &&
        e.green == d.green && e.blue == d.blue && e.alpha == alpha)
      return entry.format;
  }
  // No entry matched, for example when the file sets no kind flag or uses masks absent from the
  // table.
  return Unknown;
}

}  // namespace vanta::gfxutil::dds
