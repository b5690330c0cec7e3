// What the memory-block module offers other modules (the file and multiplayer modules): blocks
// made and freed by number without the commands' number checks on the caller's side.
#pragma once

#include <cstdint>

namespace vanta::memory {

inline constexpr int HighestBlock = 257;       // blocks are 1 ... 257
inline constexpr int HighestCopiedBlock = 255;  // copies and file transfers take 1 ... 255

// Frees block n when it exists, then makes it anew with MakeMemoryBlock's checks and errors;
// the new block's address, or null.
unsigned char* ReplaceMemoryBlock(int block, std::int32_t size);
void FreeMemoryBlock(int block);                             // nothing when absent or out of range
std::int32_t MemoryBlockSizeOrZero(int block);               // 0 when absent or out of range
unsigned char* MemoryBlockPointerOrNull(int block);          // null likewise

}  // namespace vanta::memory
