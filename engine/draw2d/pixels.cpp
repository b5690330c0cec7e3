// The pixel commands: dots, ReadPoint, the program's pixel lock and the pixel format.
#include "engine/draw2d/draw2d_state.h"
#include "engine/draw2d/pixel_access.h"
#include "vanta/draw2d.h"

namespace vanta {

using draw2d::PixelAccess;
using draw2d::State;

void DrawDotColour(int x, int y, Colour colour) {
  const PixelAccess pixels(x, y, std::int64_t{x} + 1, std::int64_t{y} + 1, PixelAccess::Use::Write);
  if (pixels.Ready() && pixels.Accepts(x, y)) pixels.Write(x, y, colour);
}

void DrawDot(int x, int y) {
  if (State().core) DrawDotColour(x, y, State().core->InkColour);
}

Colour ReadPoint(int x, int y) {
  const PixelAccess pixels(x, y, std::int64_t{x} + 1, std::int64_t{y} + 1, PixelAccess::Use::Read);
  if (!pixels.Ready()) {
    // Nothing could be read: the stored value counts as 0, widened at the surface's depth.
    return draw2d::Widen(RefreshPixelFormat(), 0);
  }
  const std::uint32_t stored = pixels.Accepts(x, y) ? pixels.Read(x, y) : 0;
  return draw2d::Widen(pixels.PixelBytes(), stored);
}

void LockPixels() {
  draw2d::PixelLock& lock = State().lock;
  if (lock.locked || !State().core) return;
  auto* surface = static_cast<gpu::Surface*>(State().core->CurrentSurface);
  if (!surface) return;
  gpu::LockedRect locked;
  if (!gpu::Succeeded(surface->LockRect(locked, nullptr, 0))) return;
  // A reference of the lock's own: the surface outlives a bitmap deleted while it is locked.
  surface->AddRef();
  const gpu::SurfaceDesc desc = surface->GetDesc();
  lock.locked = true;
  lock.surface = surface;
  lock.pitch = locked.pitch;
  lock.bits = static_cast<std::uint8_t*>(locked.bits);
  lock.width = static_cast<int>(desc.width);
  lock.height = static_cast<int>(desc.height);
  lock.pixelBytes = draw2d::PixelBytesOf(surface);
}

void UnlockPixels() {
  draw2d::PixelLock& lock = State().lock;
  if (!lock.locked) return;
  lock.surface->UnlockRect();
  lock.surface->Release();
  lock.surface = nullptr;
  lock.locked = false;
}

std::uintptr_t GetPixelsPointer() { return reinterpret_cast<std::uintptr_t>(State().lock.bits); }

int GetPixelsPitch() { return State().lock.pitch; }

int RefreshPixelFormat() {
  draw2d::Draw2dState& s = State();
  s.pixelBytes =
      draw2d::PixelBytesOf(s.core ? static_cast<gpu::Surface*>(s.core->CurrentSurface) : nullptr);
  return s.pixelBytes;
}

}  // namespace vanta
