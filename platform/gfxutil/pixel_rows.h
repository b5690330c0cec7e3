// Conversions between a device format's pixel layout and 0xAARRGGBB words, for every colour
// format the picture layer reads, writes and converts (DXT formats go through dxt_codec.h).
// Channels widen and narrow with rounding to the nearest value; channels a format lacks read as
// 255 (alpha-only formats read colour as 0).
#pragma once

#include <cstdint>

#include "platform/gfxutil/picture.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

// True for the uncompressed formats RowToArgb and RowFromArgb handle.
bool IsPackedFormat(gpu::Format format);
// True for formats (packed or DXT) pictures convert to and from.
bool IsConvertibleFormat(gpu::Format format);
bool FormatHasAlpha(gpu::Format format);

void RowToArgb(gpu::Format format, const std::uint8_t* row, std::uint32_t width,
               std::uint32_t* argb);
void RowFromArgb(gpu::Format format, const std::uint32_t* argb, std::uint32_t width,
                 std::uint8_t* row);

// Whole pictures, DXT included; the format must be convertible.
ArgbImage ToArgb(const Picture& picture);
Picture FromArgb(const ArgbImage& image, gpu::Format format);

}  // namespace vanta::gfxutil
