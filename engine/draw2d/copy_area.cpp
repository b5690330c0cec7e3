// CopyArea: a rectangle of the current drawing surface copied elsewhere on it through a snapshot
// of the source rectangle, so overlapping rectangles copy as if all pixels were read first.
#include <algorithm>

#include "engine/draw2d/draw2d_state.h"
#include "vanta/draw2d.h"

namespace vanta {

void CopyArea(int x, int y, int width, int height, int sourceX, int sourceY) {
  const draw2d::Draw2dState& s = draw2d::State();
  if (!s.device || !s.core || !s.core->CurrentSurface) return;
  auto* surface = static_cast<gpu::Surface*>(s.core->CurrentSurface);
  const gpu::SurfaceDesc desc = surface->GetDesc();
  // The source is cut at the surface's right and bottom edges; the destination shrinks with it.
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{sourceX} + width, desc.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{sourceY} + height, desc.height);
  const std::int64_t copyWidth = right - sourceX, copyHeight = bottom - sourceY;
  if (copyWidth <= 0 || copyHeight <= 0 || std::int64_t{x} + copyWidth > desc.width ||
      std::int64_t{y} + copyHeight > desc.height)
    return;
  const auto w = static_cast<std::int32_t>(copyWidth), h = static_cast<std::int32_t>(copyHeight);
  const gpu::Rect source{sourceX, sourceY, sourceX + w, sourceY + h};
  const gpu::Rect destination{x, y, x + w, y + h};

  gpu::Surface* snapshot = nullptr;
  if (!gpu::Succeeded(s.device->CreateRenderTarget(static_cast<std::uint32_t>(w),
                                                   static_cast<std::uint32_t>(h), desc.format,
                                                   true, snapshot)))
    return;
  if (gpu::Succeeded(s.device->StretchRect(surface, &source, snapshot, nullptr,
                                           gpu::TextureFilter::None)))
    s.device->StretchRect(snapshot, nullptr, surface, &destination, gpu::TextureFilter::None);
  snapshot->Release();
}

}  // namespace vanta
