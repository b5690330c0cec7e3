// The 2D drawing module: immediate drawing on the current drawing surface (CoreData's
// CurrentSurface, kept equal to the device's render target by the bitmap module). Boxes, clears,
// lines, gradients and area copies go through the device (device_drawing.cpp, copy_area.cpp);
// dots, circles, ellipses and point reads lock the surface (pixels.cpp, figures.cpp).
//
// The module owns the two-vertex line buffer and the program's pixel lock. It raises no runtime
// errors. On a device reset the line buffer is made again and any pixel lock is dropped.
#include "engine/draw2d/module.h"

#include "engine/core/errors.h"
#include "engine/display/services.h"
#include "engine/draw2d/draw2d_state.h"
#include "vanta/draw2d.h"

namespace vanta::draw2d {

namespace {

Draw2dState state;

void Construct() {
  state.device = display::GetDevice();
  UnlockPixels();
  state.lock = PixelLock{};
}

void Destruct() {
  UnlockPixels();
  state.device = nullptr;
}

void PassCoreData(CoreData* data) {
  state.core = data;
  RefreshPixelFormat();
}

void RefreshD3D(int mode) {
  if (mode == 0) {
    // The surface a program locked goes away with the device's resources.
    UnlockPixels();
  } else if (mode == 1) {
    Construct();
    PassCoreData(state.core);
  }
}

}  // namespace

Draw2dState& State() { return state; }

int PixelBytesOf(gpu::Surface* surface) {
  return surface ? gpu::FormatBits(surface->GetDesc().format) / 8 : 0;
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Basic2D];
  entries.Constructor0 = Construct;
  entries.Destructor = Destruct;
  entries.SetErrorHandler = core::SetErrorPointer;
  entries.PassCoreData = PassCoreData;
  entries.RefreshD3D = RefreshD3D;
}

}  // namespace vanta::draw2d
