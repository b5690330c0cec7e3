// The file module's entries.
#include "engine/file/module.h"

#include "engine/core/errors.h"
#include "engine/file/file_state.h"

namespace vanta::file {

// Runs CloseNumber on every slot before resetting the folder search, so the module starts with no
// number open and no search in progress.
void Constructor() {
  FileState& s = State();
  for (OpenFile& file : s.files) CloseNumber(file);
  s.search = FolderSearch{};
}

// The search is reset before the files are closed; each shared block is released and the map is
// then emptied, so no mapping outlives the module and the next run starts with none.
void Destructor() {
  FileState& s = State();
  s.search = FolderSearch{};
  for (OpenFile& file : s.files) CloseNumber(file);
  for (auto& [name, block] : s.sharedBlocks) win::ReleaseSharedMemory(block, false);
  s.sharedBlocks.clear();
  s.documentProcess = 0;
  s.core = nullptr;
}

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void PassCoreData(CoreData* data) { State().core = data; }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::File];
  entries.Constructor0 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
  entries.PassCoreData = PassCoreData;
}

}  // namespace vanta::file
