// The system module's state: the library slots and the core record.
#pragma once

#include "vanta/core.h"

namespace vanta::system {

inline constexpr int HighestLibrarySlot = 255;

struct SystemState {
  CoreData* core = nullptr;
  void* libraries[HighestLibrarySlot + 1] = {};
};

SystemState& State();
CoreData& Core();  // the record PassCoreData gave, else the engine's own

void UnloadAllLibraries();

}  // namespace vanta::system
