// The one allocator behind every block the engine hands to the program (returned texts, result
// list entries, the entry buffer), and the global block a host may ask for.
#include <cstdlib>

#include "engine/core/core_state.h"
#include "engine/core/memory_service.h"

namespace vanta {

namespace core {
void MemoryService(void** block, std::size_t size) {
  if (!block) return;
  if (size != 0) {
    *block = std::malloc(size);
  } else {
    std::free(*block);
    *block = nullptr;
  }
}
}  // namespace core

void* AllocateGlobalBlock(std::size_t size) {
  FreeGlobalBlock();
  core::MemoryService(&core::Data().GlobalBlock, size);
  return core::Data().GlobalBlock;
}

void FreeGlobalBlock() {
  if (core::Data().GlobalBlock) core::MemoryService(&core::Data().GlobalBlock, 0);
}

}  // namespace vanta
