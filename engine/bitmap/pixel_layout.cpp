// Channel layouts of the colour formats bitmaps can have.
#include "engine/bitmap/pixel_layout.h"

namespace vanta::bitmap {

// Each entry is {shift, bits} for alpha, red, green and blue. The X formats share their A
// counterpart's entry, so their padding bits count as alpha.
std::optional<PixelLayout> LayoutOf(gpu::Format format) {
  using namespace gpu::format;
  switch (format) {
    case A8R8G8B8:
    case X8R8G8B8:
      return PixelLayout{4, {{{24, 8}, {16, 8}, {8, 8}, {0, 8}}}};
    case A8B8G8R8:
    case X8B8G8R8:
      return PixelLayout{4, {{{24, 8}, {0, 8}, {8, 8}, {16, 8}}}};
    case R5G6B5:
      // There is no alpha field here, so its zero-bit channel always reads and writes 0.
      return PixelLayout{2, {{{0, 0}, {11, 5}, {5, 6}, {0, 5}}}};
    case X1R5G5B5:
    case A1R5G5B5:
      return PixelLayout{2, {{{15, 1}, {10, 5}, {5, 5}, {0, 5}}}};
    case A4R4G4B4:
    case X4R4G4B4:
      return PixelLayout{2, {{{12, 4}, {8, 4}, {4, 4}, {0, 4}}}};
    case A8R3G3B2:
      return PixelLayout{2, {{{8, 8}, {5, 3}, {2, 3}, {0, 2}}}};
    // Any other format gets no layout, and fades and blurs then leave the bitmap untouched.
    default:
      return std::nullopt;
  }
}

}  // namespace vanta::bitmap
