// The memory-block module's entries.
#include "engine/memory/module.h"

#include "engine/core/errors.h"
#include "engine/memory/block_table.h"

namespace vanta::memory {

// Releasing every entry at start leaves no block behind.
void Constructor() { ReleaseAll(); }

// Each block's storage is freed and its entry emptied.
void Destructor() { ReleaseAll(); }

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Memory];
  entries.Constructor0 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
}

}  // namespace vanta::memory
