// The core's allocator, also stored in CoreData::MemoryService.
#pragma once

#include <cstddef>

namespace vanta::core {

// size != 0: allocate and store the block's address; size 0: free the stored block and clear it.
void MemoryService(void** block, std::size_t size);

template <typename T>
T* Allocate(std::size_t bytes) {
  void* block = nullptr;
  MemoryService(&block, bytes);
  return static_cast<T*>(block);
}

template <typename T>
void Free(T*& block) {
  void* raw = block;
  if (raw) MemoryService(&raw, 0);
  block = nullptr;
}

}  // namespace vanta::core
