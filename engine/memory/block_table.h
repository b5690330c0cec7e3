// The memory-block table: blocks 1 ... 257, each one zero-filled allocation whose address stays
// valid for the block's whole life (programs keep it), and its size.
#pragma once

#include <cstdint>

#include "engine/memory/services.h"

namespace vanta::memory {

struct Block {
  unsigned char* data = nullptr;  // null: the block does not exist
  std::int32_t size = 0;
};

bool InRange(int block, int highest = HighestBlock);  // 1 ... highest, as one unsigned test
Block& Entry(int block);                              // block must be 0 ... 257
// Frees a block's storage and clears it.
void Release(Block& block);
void ReleaseAll();
// A zero-filled allocation for an absent block; false (5104 raised) when memory runs out.
bool Allocate(Block& block, std::int32_t size);

// Checks that raise the module's numbers: the range (5101) and existence (5103); null on failure.
Block* ExistingBlock(int block, int highest = HighestBlock);

}  // namespace vanta::memory
