// Libraries loaded into numbered slots and their functions called by name. Arguments and
// results are pointer-sized, so texts, memory-block addresses and the core record's address
// pass whole.
#include <string>

#include "engine/file/media_name.h"
#include "engine/system/errors.h"
#include "engine/system/system_state.h"
#include "platform/sys/foreign_call.h"
#include "platform/sys/library.h"
#include "vanta/system.h"

namespace vanta {

namespace {

bool SlotInRange(int slot) {
  return static_cast<std::uint32_t>(slot) - 1u < system::HighestLibrarySlot;
}

// The library in the slot, or null after raising 9705 or 9702.
void* LoadedLibrary(int slot) {
  if (!SlotInRange(slot)) {
    RaiseError(system::error::SlotOutOfRange);
    return nullptr;
  }
  void* library = system::State().libraries[slot];
  if (!library) RaiseError(system::error::SlotEmpty);
  return library;
}

}  // namespace

void LoadLibraryToSlot(const char* fileName, int slot) {
  if (!fileName) return;
  // A name found in neither the media folder nor as given stays bare, so the system's library
  // search finds it.
  const std::string resolved = file::ResolveMediaName(system::Core(), fileName);
  CoreData& d = system::Core();
  if (d.UnscrambleService) d.UnscrambleService(resolved.c_str());
  if (!SlotInRange(slot)) {
    RaiseError(system::error::SlotOutOfRange);
  } else if (system::State().libraries[slot]) {
    RaiseError(system::error::SlotInUse);
  } else {
    system::State().libraries[slot] = sys::OpenLibrary(resolved);
  }
  if (d.ScrambleService) d.ScrambleService(resolved.c_str());
}

void FreeLibrarySlot(int slot) {
  if (void* library = LoadedLibrary(slot)) {
    sys::CloseLibrary(library);
    system::State().libraries[slot] = nullptr;
  }
}

int LibrarySlotExist(int slot) {
  if (!SlotInRange(slot)) {
    RaiseError(system::error::SlotOutOfRange);
    return 0;
  }
  return system::State().libraries[slot] ? 1 : 0;
}

int LibraryFunctionExist(int slot, const char* functionName) {
  if (!SlotInRange(slot)) {
    RaiseError(system::error::SlotOutOfRange);
    return 0;
  }
  void* library = system::State().libraries[slot];
  return library && functionName && sys::LibrarySymbol(library, functionName) ? 1 : 0;
}

std::intptr_t CallLibraryFunctionWithArray(int slot, const char* functionName,
                                           const std::intptr_t* arguments, int count) {
  void* library = LoadedLibrary(slot);
  if (!library) return 0;
  void* function = functionName ? sys::LibrarySymbol(library, functionName) : nullptr;
  if (!function) {
    RaiseError(system::error::NoSuchFunction);
    return 0;
  }
  if (count < 0 || count > sys::MostForeignArguments || (count > 0 && !arguments)) return 0;
  return sys::CallForeign(function, arguments, count);
}

}  // namespace vanta
