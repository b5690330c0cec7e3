// The particle module: fountains of point sprites and snow systems numbered 1 ... 22 000 000,
// each drawn as one point-sprite draw per frame. Systems hold texture references: a device
// refresh lets every system go, as a lost device would.
#include "engine/particles/module.h"

#include "engine/core/errors.h"
#include "engine/particles/frame_pass.h"
#include "engine/particles/system.h"

namespace vanta::particles {

namespace {

void Destruct() { State().systems.Clear(); }

void PassCoreData(CoreData* data) { State().core = data; }

void Refresh(int mode) {
  if (mode == 0) Destruct();
}

}  // namespace

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Particles];
  e.Constructor1 = [](core::Handle) {};
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  table.frame.ParticlesAdvance = AdvanceVisible;
  table.frame.ParticlesDraw = DrawVisible;
}

}  // namespace vanta::particles
