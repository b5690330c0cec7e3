// Module entries and module state.
#include "engine/vectors/module.h"

#include "engine/core/errors.h"
#include "engine/vectors/store.h"

namespace vanta::vectors {

namespace {
CoreData* coreData = nullptr;
}  // namespace

void Destructor() {
  store::Clear();
  coreData = nullptr;
}

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void PassCoreData(CoreData* data) { coreData = data; }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Vectors];
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
  entries.PassCoreData = PassCoreData;
}

bool ErrorsEnabled() { return coreData != nullptr; }

CoreData* Core() { return coreData; }

}  // namespace vanta::vectors
