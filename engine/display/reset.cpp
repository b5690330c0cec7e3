// Device loss and reset: the cooperative-level check, ResetDisplay at a size, the refresh that
// tells every module to release (0) and recreate (1) its device resources, and the return to a
// windowed device at shut-down.
#include "engine/core/module_table.h"
#include "engine/display/display_state.h"
#include "engine/display/module.h"
#include "engine/display/services.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace {

// The modules that hold device resources, in the order they are told.
constexpr ModuleId RefreshOrder[] = {
    ModuleId::Text,    ModuleId::Basic2D, ModuleId::Sprites, ModuleId::Image, ModuleId::Input,
    ModuleId::System,  ModuleId::Memory,  ModuleId::Bitmap,  ModuleId::Video, ModuleId::Multiplayer,
    ModuleId::Basic3D, ModuleId::Camera,  ModuleId::Matrix,  ModuleId::Light, ModuleId::Particles,
    ModuleId::Vectors, ModuleId::Sound,   ModuleId::Music};

constexpr int PluginSlots = 256;

void RefreshPlugins(int mode) {
  const CoreData::PluginTableRecord* plugins = GetCoreData()->PluginTable;
  if (!plugins) return;
  using RefreshFn = void (*)(int);
  for (int slot = 1; slot < PluginSlots && plugins->handles[slot]; ++slot) {
    if (plugins->active[slot] != 1) continue;
    auto refresh = reinterpret_cast<RefreshFn>(
        core::FindExport(plugins->handles[slot], core::export_names::RefreshD3D));
    if (refresh) refresh(mode);
  }
}

}  // namespace

namespace display {

void PropagateRefresh(int mode) {
  if (mode == 0)
    ReleaseSurfaces();
  else
    AcquireSurfaces();
  for (ModuleId id : RefreshOrder)
    if (auto refresh = core::Modules()[id].RefreshD3D) refresh(mode);
  RefreshPlugins(mode);
}

}  // namespace display

void ResetDisplay(int width, int height, int depth) {
  Setup(width, height, depth, display::State().windowed, 64, 1);
}

void CheckDevice() {
  gpu::Device* device = display::State().device;
  if (!device) return;
  // A device that is still lost is left alone: presenting keeps failing until it can be reset.
  if (device->TestCooperativeLevel() == gpu::Result::DeviceNotReset) {
    const CoreData& d = *GetCoreData();
    ResetDisplay(d.ScreenWidth, d.ScreenHeight, d.ScreenDepth);
  }
}

namespace display {

void RestoreWindowedOnExit() {
  DisplayState& s = State();
  if (!s.presentParams || !s.device || s.presentParams->windowed) return;
  s.presentParams->windowed = true;
  ReleaseSurfaces();
  s.device->Reset(*s.presentParams);
  AcquireSurfaces();
}

}  // namespace display

}  // namespace vanta
