// The screen surfaces in CoreData: the device's render target and depth-stencil surface, fetched
// after a set-up or a reset and released before one. CoreData holds gpu::Surface pointers, each
// with a reference of its own.
#include "engine/display/backbuffer_lock.h"
#include "engine/display/display_state.h"
#include "engine/display/services.h"
#include "vanta/core.h"

namespace vanta::display {

namespace {

void Drop(void*& field) {
  if (field) static_cast<gpu::Surface*>(field)->Release();
  field = nullptr;
}

}  // namespace

void ReleaseSurfaces() {
  CoreData& d = *GetCoreData();
  Drop(d.BackBufferSurface);
  Drop(d.DepthSurface);
  d.CurrentSurface = nullptr;  // the screen or a bitmap: no reference of its own
  ReleaseLockedBackbuffer();
}

void AcquireSurfaces() {
  CoreData& d = *GetCoreData();
  Drop(d.BackBufferSurface);
  Drop(d.DepthSurface);
  gpu::Device* device = State().device;
  if (!device) return;
  gpu::Surface* target = nullptr;
  gpu::Surface* depth = nullptr;
  device->GetRenderTarget(0, target);
  device->GetDepthStencilSurface(depth);
  device->SetRenderTarget(0, target);
  device->SetDepthStencilSurface(depth);
  d.BackBufferSurface = target;
  d.DepthSurface = depth;
  d.CurrentSurface = target;
  d.CurrentBitmap = 0;
}

}  // namespace vanta::display
