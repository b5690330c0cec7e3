// The table of memory blocks and the services other modules call.
#include "engine/memory/block_table.h"

#include <cstdlib>

#include "engine/memory/errors.h"
#include "vanta/core.h"
#include "vanta/memory.h"

namespace vanta::memory {

namespace {
// Entry 0 is never in range, so the usable numbers 1 ... 257 index the table directly.
Block table[HighestBlock + 1];
}  // namespace

bool InRange(int block, int highest) {
  // Subtracting 1 in unsigned arithmetic maps 0 and negatives to huge values. For example, block 0
  // becomes 4294967295 and fails, while block 257 becomes 256 <= 256 and passes.
  return static_cast<std::uint32_t>(block) - 1u <= static_cast<std::uint32_t>(highest) - 1u;
}

// There is no check here, so callers test the number with InRange first.
Block& Entry(int block) { return table[block]; }

void Release(Block& block) {
  std::free(block.data);
  // Resetting to the empty Block marks the block absent. Freeing null does nothing, so releasing
  // an absent block is harmless.
  block = Block{};
}

void ReleaseAll() {
  for (Block& block : table) Release(block);
}

bool Allocate(Block& block, std::int32_t size) {
  // calloc gives the zero-filled storage the block promises.
  block.data = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(size), 1));
  block.size = block.data ? size : 0;
  if (!block.data) RaiseError(error::CannotAllocate);
  return block.data != nullptr;
}

Block* ExistingBlock(int block, int highest) {
  if (!InRange(block, highest)) {
    RaiseError(error::BlockOutOfRange);
    return nullptr;
  }
  if (!table[block].data) {
    RaiseError(error::BlockMissing);
    return nullptr;
  }
  return &table[block];
}

// The old block must go first because MakeMemoryBlock refuses an existing block with 5102.
unsigned char* ReplaceMemoryBlock(int block, std::int32_t size) {
  if (InRange(block)) Release(table[block]);
  MakeMemoryBlock(block, size);
  // The result is null when MakeMemoryBlock failed, since the entry's data then stays null.
  return InRange(block) ? table[block].data : nullptr;
}

void FreeMemoryBlock(int block) {
  if (InRange(block)) Release(table[block]);
}

std::int32_t MemoryBlockSizeOrZero(int block) {
  return InRange(block) && table[block].data ? table[block].size : 0;
}

unsigned char* MemoryBlockPointerOrNull(int block) {
  return InRange(block) ? table[block].data : nullptr;
}

}  // namespace vanta::memory
