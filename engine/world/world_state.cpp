// The world module's records.
#include "engine/world/world_state.h"

#include "engine/display/services.h"
#include "engine/shared/release.h"

namespace vanta::world {

LoadedLevel::~LoadedLevel() {
  shared::ReleaseAndClear(vertices);
  shared::ReleaseAndClear(indices);
}

// Never destroyed: its device objects must not be released after the device is gone at exit.
WorldState& State() {
  static auto& state = *new WorldState;
  return state;
}

gpu::Device* Device() { return display::GetDevice(); }

void FreeAll() {
  WorldState& s = State();
  s.level.reset();
  s.shaders.Clear();
  s.archivesParsed = 0;
  s.textures.Clear();
  s.archives.Clear();
}

}  // namespace vanta::world
