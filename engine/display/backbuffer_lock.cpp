// LockBackbuffer and its queries: direct access to the back buffer's memory (row 0 at the top,
// the layout of its format). Queries answer -1 while it is not locked.
#include "engine/display/backbuffer_lock.h"

#include "engine/display/display_state.h"
#include "vanta/display.h"

namespace vanta {

namespace {

struct LockedBackbuffer {
  gpu::Surface* surface = nullptr;  // held from the lock attempt until UnlockBackbuffer
  void* bits = nullptr;             // null while not locked
  int width = 0, height = 0, depth = 0, pitch = 0;
} locked;

constexpr int NotLocked = -1;

}  // namespace

namespace display {
void ReleaseLockedBackbuffer() { UnlockBackbuffer(); }
}  // namespace display

void LockBackbuffer() {
  gpu::Device* device = display::State().device;
  if (locked.surface || !device) return;
  if (!gpu::Succeeded(device->GetBackBuffer(locked.surface))) {
    locked.surface = nullptr;
    return;
  }
  const gpu::SurfaceDesc desc = locked.surface->GetDesc();
  gpu::LockedRect rect;
  if (!gpu::Succeeded(locked.surface->LockRect(rect, nullptr, gpu::lock::NoSysLock))) return;
  locked.bits = rect.bits;
  locked.width = static_cast<int>(desc.width);
  locked.height = static_cast<int>(desc.height);
  locked.depth = gpu::FormatBits(desc.format);
  locked.pitch = rect.pitch;
}

void UnlockBackbuffer() {
  if (!locked.surface) return;
  if (locked.bits) locked.surface->UnlockRect();
  locked.surface->Release();
  locked = LockedBackbuffer{};
}

std::uintptr_t BackbufferPointer() {
  return locked.bits ? reinterpret_cast<std::uintptr_t>(locked.bits)
                     : static_cast<std::uintptr_t>(NotLocked);
}
int BackbufferWidth() { return locked.bits ? locked.width : NotLocked; }
int BackbufferHeight() { return locked.bits ? locked.height : NotLocked; }
int BackbufferDepth() { return locked.bits ? locked.depth : NotLocked; }
int BackbufferPitch() { return locked.bits ? locked.pitch : NotLocked; }

}  // namespace vanta
