// The bitmap module: numbered off-screen pictures, each a lockable render target with a
// depth-stencil surface of its own, so 2D drawing and 3D rendering can both aim at it. Bitmap 0
// stands for the screen (the back buffer and the screen's depth surface) and always exists.
//
// The module owns its records (bitmap_state.h) and keeps the device's render target, CoreData's
// CurrentSurface and CurrentBitmap pointing at the current bitmap. A device reset deletes every
// bitmap and rebuilds bitmap 0 only. Commands are in commands.cpp, load.cpp, copies.cpp,
// effects.cpp and data.cpp.
#include "engine/bitmap/module.h"

#include "engine/bitmap/bitmap_state.h"
#include "engine/core/errors.h"
#include "engine/display/services.h"
#include "engine/shared/media_data.h"

namespace vanta::bitmap {

namespace {

BitmapState state;

// Bitmap 0 holds only the screen's sizes; the back buffer's format becomes the default.
void SetUpScreenBitmap() {
  DeleteRecord(0);
  const auto* back = static_cast<gpu::Surface*>(state.core->BackBufferSurface);
  const auto* current = static_cast<gpu::Surface*>(state.core->CurrentSurface);
  if (back) {
    state.defaultFormat = back->GetDesc().format;
    state.defaultDepth = gpu::FormatBits(state.defaultFormat);
  }
  auto screen = std::make_unique<BitmapRecord>();
  screen->width = state.core->ScreenWidth;
  screen->height = state.core->ScreenHeight;
  screen->depth = current ? gpu::FormatBits(current->GetDesc().format) : state.defaultDepth;
  MakeCurrent(0, state.bitmaps.Add(0, std::move(screen)));
}

void Destruct() {
  DeleteAllRecords();
  state.device = nullptr;
  state.direct3D = nullptr;
}

void PassCoreData(CoreData* data) {
  state.core = data;
  state.device = display::GetDevice();
  state.direct3D = display::GetDirect3D();
  SetUpScreenBitmap();
}

void RefreshD3D(int mode) {
  if (mode == 0) {
    Destruct();
  } else if (mode == 1 && state.core) {
    PassCoreData(state.core);
  }
}

}  // namespace

BitmapState& State() { return state; }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Bitmap];
  entries.Destructor = Destruct;
  entries.SetErrorHandler = core::SetErrorPointer;
  entries.PassCoreData = PassCoreData;
  entries.RefreshD3D = RefreshD3D;
  media::Services().getBitmapData = GetBitmapData;
  media::Services().setBitmapData = SetBitmapData;
}

}  // namespace vanta::bitmap
