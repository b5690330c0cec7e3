// CopyBitmap and CopyBitmapArea: device surface copies without filtering, and a nearest-pixel
// stretch in memory when the rectangles' widths differ. Rectangles must lie inside their
// surfaces, else nothing is copied.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/bitmap/bitmap_state.h"
#include "engine/bitmap/locked_bitmap.h"
#include "vanta/bitmap.h"

namespace vanta {

namespace {

using bitmap::BitmapRecord;
using bitmap::LockedBitmap;
using bitmap::State;

// 0 <= left < right <= width, and the same for top and bottom.
bool Inside(const gpu::Rect& r, const BitmapRecord& record) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         r.right <= record.width && r.bottom <= record.height;
}

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Nearest-pixel stretch of `from` (on one surface) onto `to` (on another), with the source
// position of each row and column found by adding the step once per destination pixel.
void Stretch(gpu::Surface* source, const gpu::Rect& from, gpu::Surface* destination,
             const gpu::Rect& to) {
  const LockedBitmap in(source, from, gpu::lock::ReadOnly);
  if (!in.Ready()) return;
  const LockedBitmap out(destination, to);
  if (!out.Ready()) return;
  const int bytes = in.PixelBytes();
  if ((bytes != 2 && bytes != 4) || out.PixelBytes() != bytes) return;
  const int width = to.right - to.left, height = to.bottom - to.top;
  const double stepX = static_cast<double>(from.right - from.left) / width;
  const double stepY = static_cast<double>(from.bottom - from.top) / height;
  double sourceY = 0.0;
  for (int y = 0; y < height; ++y, sourceY += stepY) {
    const std::uint8_t* inRow = in.Row(static_cast<int>(sourceY));
    std::uint8_t* outRow = out.Row(y);
    double sourceX = 0.0;
    for (int x = 0; x < width; ++x, sourceX += stepX)
      std::memcpy(outRow + x * bytes, inRow + static_cast<int>(sourceX) * bytes,
                  static_cast<std::size_t>(bytes));
  }
}

}  // namespace

void CopyBitmap(int source, int destination) {
  const BitmapRecord* from = bitmap::Existing(source);
  if (!from) return;
  const BitmapRecord* to = bitmap::Existing(destination);
  if (!to) return;
  if (source == destination) {
    RaiseError(bitmap::error::BadNumber);
    return;
  }
  const gpu::Rect part{0, 0, std::min(from->width, to->width), std::min(from->height, to->height)};
  State().device->StretchRect(bitmap::SurfaceOf(source, *from), &part,
                              bitmap::SurfaceOf(destination, *to), &part,
                              gpu::TextureFilter::None);
}

void CopyBitmapArea(int source, int sourceLeft, int sourceTop, int sourceRight, int sourceBottom,
                    int destination, int left, int top, int right, int bottom) {
  const BitmapRecord* from = bitmap::Existing(source);
  if (!from) return;
  const BitmapRecord* to = bitmap::Existing(destination);
  if (!to) return;
  const gpu::Rect sourceRect{sourceLeft, sourceTop, sourceRight, sourceBottom};
  gpu::Rect destinationRect{left, top, right, bottom};
  if (!Inside(sourceRect, *from)) return;
  const bool sameWidth =
      std::int64_t{sourceRight} - sourceLeft == std::int64_t{right} - left;
  // With equal widths the destination takes the source's size; its right and bottom play no part.
  if (sameWidth) {
    destinationRect.right = Saturated(std::int64_t{left} + (sourceRight - sourceLeft));
    destinationRect.bottom = Saturated(std::int64_t{top} + (sourceBottom - sourceTop));
  }
  if (!Inside(destinationRect, *to)) return;

  gpu::Device& device = *State().device;
  gpu::Surface* in = bitmap::SurfaceOf(source, *from);
  gpu::Surface* out = bitmap::SurfaceOf(destination, *to);
  if (!in || !out) return;
  // Within one surface the copy reads from a snapshot, so overlapping rectangles copy correctly.
  gpu::Surface* snapshot = nullptr;
  if (in == out) {
    const gpu::SurfaceDesc desc = in->GetDesc();
    if (!gpu::Succeeded(device.CreateRenderTarget(desc.width, desc.height, desc.format, true,
                                                  snapshot)))
      return;
    device.StretchRect(in, nullptr, snapshot, nullptr, gpu::TextureFilter::None);
    in = snapshot;
  }
  if (sameWidth)
    device.StretchRect(in, &sourceRect, out, &destinationRect, gpu::TextureFilter::None);
  else
    Stretch(in, sourceRect, out, destinationRect);
  if (snapshot) snapshot->Release();
}

}  // namespace vanta
