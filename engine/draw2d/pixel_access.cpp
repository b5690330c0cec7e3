// PixelAccess: locks, pixel tests, packing and widening for the pixel path.
#include "engine/draw2d/pixel_access.h"

#include "engine/draw2d/services.h"

#include <algorithm>
#include <cstring>

namespace vanta::draw2d {

PixelAccess::PixelAccess(std::int64_t left, std::int64_t top, std::int64_t right,
                         std::int64_t bottom, Use use) {
  Draw2dState& s = State();
  if (s.lock.locked) {
    bits_ = s.lock.bits;
    pitch_ = s.lock.pitch;
    width_ = s.lock.width;
    height_ = s.lock.height;
    area_ = {0, 0, width_, height_};
    pixelBytes_ = s.lock.pixelBytes;
    return;
  }
  auto* surface = s.core ? static_cast<gpu::Surface*>(s.core->CurrentSurface) : nullptr;
  if (!surface) return;
  const gpu::SurfaceDesc desc = surface->GetDesc();
  width_ = static_cast<int>(desc.width);
  height_ = static_cast<int>(desc.height);
  pixelBytes_ = PixelBytesOf(surface);
  const gpu::Rect area{static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, width_)),
                       static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, height_)),
                       static_cast<std::int32_t>(std::clamp<std::int64_t>(right, 0, width_)),
                       static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, 0, height_))};
  if (area.left >= area.right || area.top >= area.bottom) return;
  gpu::LockedRect locked;
  const std::uint32_t flags = use == Use::Read ? gpu::lock::ReadOnly : 0u;
  if (!gpu::Succeeded(surface->LockRect(locked, &area, flags))) return;
  ownLock_ = surface;
  bits_ = static_cast<std::uint8_t*>(locked.bits);
  pitch_ = locked.pitch;
  area_ = area;
}

PixelAccess::~PixelAccess() {
  if (ownLock_) ownLock_->UnlockRect();
}

bool PixelAccess::Accepts(std::int64_t x, std::int64_t y) const {
  if (x < 0 || y < 0) return false;
  const CoreData* core = State().core;
  if (core && core->CurrentBitmap == 0 && (x >= core->ScreenWidth || y >= core->ScreenHeight))
    return false;
  if (x >= width_ || y >= height_) return false;
  // A lock of the command's own covers only what the command can reach.
  return x >= area_.left && x < area_.right && y >= area_.top && y < area_.bottom;
}

std::uint8_t* PixelAccess::At(int x, int y) const {
  return bits_ + static_cast<std::ptrdiff_t>(y - area_.top) * pitch_ +
         static_cast<std::ptrdiff_t>(x - area_.left) * pixelBytes_;
}

void PixelAccess::Write(int x, int y, Colour colour) const {
  StorePixel(At(x, y), pixelBytes_, pixelBytes_ == 2 ? Pack565(colour) : colour);
}

std::uint32_t PixelAccess::Read(int x, int y) const { return LoadPixel(At(x, y), pixelBytes_); }

std::uint32_t LoadPixel(const std::uint8_t* at, int bytes) {
  if (bytes == 2) {
    std::uint16_t value = 0;
    std::memcpy(&value, at, 2);
    return value;
  }
  if (bytes == 4) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
  }
  return 0;
}

void StorePixel(std::uint8_t* at, int bytes, std::uint32_t pixel) {
  if (bytes == 2) {
    const auto value = static_cast<std::uint16_t>(pixel);
    std::memcpy(at, &value, 2);
  } else if (bytes == 4) {
    std::memcpy(at, &pixel, 4);
  }
}

std::uint16_t Pack565(Colour colour) {
  const std::uint32_t red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF,
                      blue = colour & 0xFF;
  return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

Colour Widen(int pixelBytes, std::uint32_t stored) {
  if (pixelBytes == 4) return stored;
  if (pixelBytes != 2) return 0;
  const auto scale = [](std::uint32_t channel, double factor) {
    return std::min<std::uint32_t>(static_cast<std::uint32_t>(channel * factor), 255);
  };
  const std::uint32_t red = scale((stored >> 11) & 31, 8.3);
  const std::uint32_t green = scale((stored >> 5) & 63, 4.1);
  const std::uint32_t blue = scale(stored & 31, 8.3);
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

}  // namespace vanta::draw2d
