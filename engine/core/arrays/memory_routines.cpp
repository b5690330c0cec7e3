// The memory routines of generated code: thin wrappers over the core's allocator (the one behind
// CoreData::MemoryService, which also makes every text) and the C library.
#include <cstring>

#include "engine/core/memory_service.h"
#include "vanta/arrays.h"

namespace vanta {

void* AllocateMemory(std::size_t size) { return size ? core::Allocate<void>(size) : nullptr; }

void FreeMemory(void* block) { core::Free(block); }

void FillMemory(void* block, int value, std::size_t length) {
  if (block && length) std::memset(block, value, length);
}

void CopyMemory(void* destination, const void* source, std::size_t length) {
  if (destination && source && length) std::memmove(destination, source, length);
}

}  // namespace vanta
