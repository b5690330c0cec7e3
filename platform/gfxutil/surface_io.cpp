// Surface reads and writes copy whole rows (block rows for DXT) between the lock and the
// picture; the conversions live in pixel_rows and dxt_codec.
#include "platform/gfxutil/surface_io.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfxutil/pixel_rows.h"
#include "platform/gfxutil/resample.h"

namespace vanta::gfxutil {
namespace {

gpu::Rect Whole(const gpu::SurfaceDesc& desc) {
  return {0, 0, static_cast<std::int32_t>(desc.width), static_cast<std::int32_t>(desc.height)};
}

bool Inside(const gpu::Rect& r, std::uint32_t width, std::uint32_t height) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
         static_cast<std::uint32_t>(r.right) <= width &&
         static_cast<std::uint32_t>(r.bottom) <= height;
}

std::uint32_t StoredRows(const Picture& picture) {
  return gpu::IsCompressedFormat(picture.format) ? (picture.height + 3) / 4 : picture.height;
}

struct Released {
  void operator()(gpu::Resource* r) const { r->Release(); }
};
using SurfaceHolder = std::unique_ptr<gpu::Surface, Released>;

// A system-memory surface of the same size and format.
SurfaceHolder SystemCopyOf(gpu::Surface* surface) {
  const gpu::SurfaceDesc desc = surface->GetDesc();
  gpu::Surface* copy = nullptr;
  if (!surface->GetDevice() ||
      surface->GetDevice()->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format,
                                                        gpu::Pool::SystemMem, copy) !=
          gpu::Result::Ok)
    return nullptr;
  return SurfaceHolder(copy);
}

gpu::Result CopyOut(gpu::Surface* surface, const gpu::Rect& rect, Picture& picture) {
  gpu::LockedRect locked;
  const gpu::Result locking = surface->LockRect(locked, &rect, gpu::lock::ReadOnly);
  if (locking != gpu::Result::Ok) return locking;
  const std::size_t rowBytes = std::min<std::size_t>(picture.pitch, locked.pitch);
  for (std::uint32_t row = 0; row < StoredRows(picture); ++row)
    std::memcpy(picture.bytes.data() + row * picture.pitch,
                static_cast<const std::uint8_t*>(locked.bits) + row * std::size_t(locked.pitch),
                rowBytes);
  return surface->UnlockRect();
}

gpu::Result CopyIn(gpu::Surface* surface, const gpu::Rect& rect, const Picture& picture) {
  gpu::LockedRect locked;
  const gpu::Result locking = surface->LockRect(locked, &rect, 0);
  if (locking != gpu::Result::Ok) return locking;
  const std::size_t rowBytes = std::min<std::size_t>(picture.pitch, locked.pitch);
  for (std::uint32_t row = 0; row < StoredRows(picture); ++row)
    std::memcpy(static_cast<std::uint8_t*>(locked.bits) + row * std::size_t(locked.pitch),
                picture.bytes.data() + row * picture.pitch, rowBytes);
  return surface->UnlockRect();
}

}  // namespace

gpu::Result ReadSurface(gpu::Surface* surface, const gpu::Rect* rect, Picture& picture) {
  if (!surface) return gpu::Result::InvalidCall;
  const gpu::SurfaceDesc desc = surface->GetDesc();
  const gpu::Rect area = rect ? *rect : Whole(desc);
  if (!Inside(area, desc.width, desc.height)) return gpu::Result::InvalidCall;
  picture = MakePicture(desc.format, static_cast<std::uint32_t>(area.right - area.left),
                        static_cast<std::uint32_t>(area.bottom - area.top));
  if (CopyOut(surface, area, picture) == gpu::Result::Ok) return gpu::Result::Ok;
  if (!(desc.usage & gpu::usage::RenderTarget)) return gpu::Result::InvalidCall;
  SurfaceHolder copy = SystemCopyOf(surface);
  if (!copy || surface->GetDevice()->GetRenderTargetData(surface, copy.get()) != gpu::Result::Ok)
    return gpu::Result::InvalidCall;
  return CopyOut(copy.get(), area, picture);
}

gpu::Result WriteSurface(gpu::Surface* surface, const gpu::Rect* rect, const Picture& picture) {
  if (!surface) return gpu::Result::InvalidCall;
  const gpu::SurfaceDesc desc = surface->GetDesc();
  const gpu::Rect area = rect ? *rect : Whole(desc);
  if (!Inside(area, desc.width, desc.height) || picture.format != desc.format ||
      picture.width != static_cast<std::uint32_t>(area.right - area.left) ||
      picture.height != static_cast<std::uint32_t>(area.bottom - area.top))
    return gpu::Result::InvalidCall;
  if (CopyIn(surface, area, picture) == gpu::Result::Ok) return gpu::Result::Ok;
  if (desc.pool != gpu::Pool::Default) return gpu::Result::InvalidCall;
  SurfaceHolder copy = SystemCopyOf(surface);
  if (!copy || CopyIn(copy.get(), area, picture) != gpu::Result::Ok) return gpu::Result::InvalidCall;
  const std::int32_t point[2] = {area.left, area.top};
  return surface->GetDevice()->UpdateSurface(copy.get(), &area, surface, point);
}

gpu::Result LoadPicture(gpu::Surface* destination, const gpu::Rect* destinationRect,
                        const Picture& source, const gpu::Rect* sourceRect, std::uint32_t filter,
                        std::uint32_t colourKey) {
  if (!destination) return gpu::Result::InvalidCall;
  const gpu::SurfaceDesc desc = destination->GetDesc();
  const gpu::Rect to = destinationRect ? *destinationRect : Whole(desc);
  const gpu::Rect from =
      sourceRect ? *sourceRect
                 : gpu::Rect{0, 0, static_cast<std::int32_t>(source.width),
                             static_cast<std::int32_t>(source.height)};
  if (!Inside(to, desc.width, desc.height) || !Inside(from, source.width, source.height) ||
      !IsConvertibleFormat(desc.format) || !IsConvertibleFormat(source.format))
    return gpu::Result::InvalidCall;
  const auto width = static_cast<std::uint32_t>(to.right - to.left);
  const auto height = static_cast<std::uint32_t>(to.bottom - to.top);
  const bool whole = from.left == 0 && from.top == 0 &&
                     static_cast<std::uint32_t>(from.right) == source.width &&
                     static_cast<std::uint32_t>(from.bottom) == source.height;
  if (whole && colourKey == 0 && source.format == desc.format && source.width == width &&
      source.height == height)
    return WriteSurface(destination, &to, source);

  ArgbImage pixels = ToArgb(source);
  if (!whole) {
    ArgbImage cropped{static_cast<std::uint32_t>(from.right - from.left),
                      static_cast<std::uint32_t>(from.bottom - from.top), {}};
    for (std::int32_t y = from.top; y < from.bottom; ++y)
      cropped.pixels.insert(cropped.pixels.end(), &pixels.At(from.left, y),
                            &pixels.At(from.left, y) + cropped.width);
    pixels = std::move(cropped);
  }
  if (colourKey != 0)
    std::replace(pixels.pixels.begin(), pixels.pixels.end(), colourKey, 0u);
  pixels = Resample(pixels, width, height, FilterOf(filter, filter::Box));
  return WriteSurface(destination, &to, FromArgb(pixels, desc.format));
}

}  // namespace vanta::gfxutil
