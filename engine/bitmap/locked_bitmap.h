// A lock of a rectangle of a bitmap's surface for the commands that touch pixel memory, released
// when it goes out of scope. Pixel sizes always come from the locked surface's own format.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::bitmap {

class LockedBitmap {
 public:
  LockedBitmap(gpu::Surface* surface, const gpu::Rect& rect, std::uint32_t flags = 0) {
    gpu::LockedRect locked;
    if (surface && gpu::Succeeded(surface->LockRect(locked, &rect, flags))) {
      surface_ = surface;
      bits_ = static_cast<std::uint8_t*>(locked.bits);
      pitch_ = locked.pitch;
      pixelBytes_ = gpu::FormatBits(surface->GetDesc().format) / 8;
    }
  }
  ~LockedBitmap() {
    if (surface_) surface_->UnlockRect();
  }
  LockedBitmap(const LockedBitmap&) = delete;
  LockedBitmap& operator=(const LockedBitmap&) = delete;

  bool Ready() const { return surface_ != nullptr; }
  int PixelBytes() const { return pixelBytes_; }
  gpu::Format Format() const { return surface_->GetDesc().format; }
  std::uint8_t* Row(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * pitch_; }

 private:
  gpu::Surface* surface_ = nullptr;
  std::uint8_t* bits_ = nullptr;
  std::int32_t pitch_ = 0;
  int pixelBytes_ = 0;
};

}  // namespace vanta::bitmap
