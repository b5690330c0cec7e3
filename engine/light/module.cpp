// The light module: numbered fixed-function lights (light 0 from the start), each sent to the
// device under its own number whenever it changes, and the scene's ambient light and fog.
//
// Lights survive a device refresh: a new device forgets them, so they are sent again.
#include "engine/light/module.h"

#include "engine/core/errors.h"
#include "engine/light/light_state.h"

namespace vanta::light {

namespace {

void ApplyAll() {
  for (const auto& [id, record] : State().lights) ApplyLight(id, record);
  ApplyAmbient();
  ApplyFog(State().core && State().core->Camera.fogOn);
}

void Construct() {
  CoreData* core = State().core;
  State() = {};
  State().core = core;
  State().lights.emplace(0, MainLight());
  ApplyAll();
}

void Destruct() {
  if (gpu::Device* device = Device())
    for (const auto& [id, record] : State().lights)
      device->LightEnable(static_cast<std::uint32_t>(id), false);
  State().lights.clear();
}

void PassCoreData(CoreData* data) {
  State().core = data;
  ApplyFog(false);
}

void Refresh(int mode) {
  if (mode == 1) ApplyAll();
}

}  // namespace

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Light];
  e.Constructor1 = [](core::Handle) { Construct(); };
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
}

}  // namespace vanta::light
