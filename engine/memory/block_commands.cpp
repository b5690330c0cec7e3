// Making, deleting, querying and copying memory blocks.
#include <cstring>

#include "engine/memory/block_table.h"
#include "engine/memory/errors.h"
#include "vanta/core.h"
#include "vanta/memory.h"

namespace vanta {

using memory::Block;

// Checks run in this order: the range (5101), an existing block (5102, so a block is never
// silently replaced), then the size (5106). Allocate zero-fills the block and raises 5104 itself
// if memory runs out.
void MakeMemoryBlock(int block, std::int32_t size) {
  if (!memory::InRange(block)) {
    RaiseError(memory::error::BlockOutOfRange);
    return;
  }
  Block& entry = memory::Entry(block);
  if (entry.data) {
    RaiseError(memory::error::BlockExists);
    return;
  }
  if (size < 1) {
    RaiseError(memory::error::SizeBelowOne);
    return;
  }
  memory::Allocate(entry, size);
}

// An absent or out-of-range block raises 5103 or 5101 through ExistingBlock, and nothing is freed.
void DeleteMemoryBlock(int block) {
  if (Block* entry = memory::ExistingBlock(block)) memory::Release(*entry);
}

// Only an out-of-range number raises an error (5101); an absent block just gives 0.
int MemoryBlockExist(int block) {
  if (!memory::InRange(block)) {
    RaiseError(memory::error::BlockOutOfRange);
    return 0;
  }
  return memory::Entry(block).data ? 1 : 0;
}

// The address as an integer, or 0 after ExistingBlock raised its error.
std::uintptr_t MemoryBlockPointer(int block) {
  const Block* entry = memory::ExistingBlock(block);
  return entry ? reinterpret_cast<std::uintptr_t>(entry->data) : 0;
}

std::int32_t MemoryBlockSize(int block) {
  const Block* entry = memory::ExistingBlock(block);
  return entry ? entry->size : 0;
}

// Ranges are checked in 64 bits, so no count can wrap past them.
void CopyMemoryBlock(int source, int destination, std::int32_t sourcePosition,
                     std::int32_t destinationPosition, std::int32_t count) {
  // Copies accept only blocks 1 ... 255, not the full 1 ... 257.
  const Block* from = memory::ExistingBlock(source, memory::HighestCopiedBlock);
  if (!from) return;
  const Block* to = memory::ExistingBlock(destination, memory::HighestCopiedBlock);
  if (!to) return;
  // For example, sp = 2147483000 with n = 1000 would wrap in 32 bits, but in 64 bits it exceeds
  // the size. Both positions must lie inside their blocks even when the count is 0.
  const std::int64_t sp = sourcePosition, dp = destinationPosition, n = count;
  if (sp < 0 || sp >= from->size || dp < 0 || dp >= to->size || sp + n > from->size ||
      dp + n > to->size) {
    RaiseError(memory::error::PositionOutside);
    return;
  }
  // memmove handles a source and destination in the same block whose ranges overlap. A zero or
  // negative count passes the checks and copies nothing.
  if (n > 0) std::memmove(to->data + dp, from->data + sp, static_cast<std::size_t>(n));
}

}  // namespace vanta
