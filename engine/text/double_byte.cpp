// The double-byte path: the atlas holds single bytes only, so texts of the Japanese, Korean and
// Chinese sets are drawn glyph by glyph into the locked drawing surface. Surfaces of 32-bit
// formats are drawn on; others are left as they are.
#include "engine/text/double_byte.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace vanta::text {

void DrawDoubleByteText(TextState& state, int x, int y, const char* text) {
  auto* surface = static_cast<gpu::Surface*>(state.core ? state.core->CurrentSurface : nullptr);
  if (!surface || gpu::FormatBytesPerPixel(surface->GetDesc().format) != 4) return;
  const std::string_view line(text);
  const font::Extent extent = font::MeasureText(state.atlas.font, line);
  if (extent.width <= 0 || extent.height <= 0) return;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(extent.width) * extent.height, 0);
  font::GreyCanvas canvas{coverage.data(), extent.width, extent.height, extent.width};
  font::DrawText(state.atlas.font, line, canvas, 0, 0, font::Smoothing::Off);

  const gpu::SurfaceDesc desc = surface->GetDesc();
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min<int>(x + extent.width, static_cast<int>(desc.width));
  const int bottom = std::min<int>(y + extent.height, static_cast<int>(desc.height));
  if (left >= right || top >= bottom) return;
  const gpu::Rect area{left, top, right, bottom};
  gpu::LockedRect locked;
  if (!gpu::Succeeded(surface->LockRect(locked, &area, 0))) return;
  const std::uint32_t foreground = 0xFF000000u | (state.settings.foreground & 0xFFFFFFu);
  const std::uint32_t background = 0xFF000000u | (state.settings.background & 0xFFFFFFu);
  for (int py = top; py < bottom; ++py) {
    auto* row = reinterpret_cast<std::uint8_t*>(locked.bits) +
                static_cast<std::ptrdiff_t>(py - top) * locked.pitch;
    for (int px = left; px < right; ++px) {
      const bool covered = coverage[static_cast<std::size_t>(py - y) * extent.width + (px - x)] != 0;
      if (!covered && !state.settings.opaque) continue;
      const std::uint32_t pixel = covered ? foreground : background;
      std::memcpy(row + static_cast<std::ptrdiff_t>(px - left) * 4, &pixel, 4);
    }
  }
  surface->UnlockRect();
}

}  // namespace vanta::text
