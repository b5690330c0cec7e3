// The world module: one level at a time out of ".pk3" archives (engine/world/level_loader),
// drawn in each camera's view before the objects (draw, shader_stages) from device buffers made
// once at load, and moves the cameras and objects of collision slots through it (collision_slots,
// level_collision). Archives, shaders and textures are kept across levels; everything, the level
// included, is let go on a device refresh and made again only by loading a level.
#include "engine/world/module.h"

#include "engine/core/errors.h"
#include "engine/world/collision_slots.h"
#include "engine/world/draw.h"
#include "engine/world/world_state.h"

namespace vanta::world {

namespace {

// Start-up state again: the next slot command clears every slot first.
void Destruct() {
  FreeAll();
  State().slots.fill(CollisionSlot{});
  State().slotsReset = false;
}

void PassCoreData(CoreData* data) {
  State().core = data;
  State().visibilityCamera = 0;
}

void Refresh(int mode) {
  if (mode == 0) FreeAll();
}

}  // namespace

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::World];
  e.Constructor4 = [](core::Handle, core::Handle, core::Handle, core::Handle) {};
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  table.frame.WorldDraw = DrawWorld;
  table.frame.WorldCollision = CollisionStep;
  table.frame.WorldSamplePositions = SamplePositions;
}

}  // namespace vanta::world
