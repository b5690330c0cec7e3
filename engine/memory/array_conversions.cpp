// Arrays to and from memory blocks. Elements are copied one by one in element order (the order
// of the array's pointer table, which list operations rearrange without moving the data). Text
// arrays hold addresses, not data, and are refused as "no array" (109) in both directions.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/memory/block_table.h"
#include "engine/memory/errors.h"
#include "vanta/arrays.h"
#include "vanta/core.h"
#include "vanta/memory.h"

namespace vanta {

namespace {

// The array's header after the checks both directions make: 5101, 109, 53.
const ArrayHeader* CheckedArray(int block, ArrayHandle array) {
  if (!memory::InRange(block)) {
    RaiseError(memory::error::BlockOutOfRange);
    return nullptr;
  }
  if (!array || HeaderOf(array)->ElementKind == TextKind) {
    RaiseError(memory::error::NoArray);
    return nullptr;
  }
  const ArrayHeader* header = HeaderOf(array);
  if (header->ElementCount == 0 || header->ElementSize == 0) {
    RaiseError(memory::error::ArrayWithoutElements);
    return nullptr;
  }
  return header;
}

}  // namespace

void MakeMemoryBlockFromArray(int block, ArrayHandle array) {
  const ArrayHeader* header = CheckedArray(block, array);
  if (!header) return;
  const std::uint64_t bytes = std::uint64_t(header->ElementCount) * header->ElementSize;
  memory::Block& entry = memory::Entry(block);
  memory::Release(entry);
  if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    RaiseError(memory::error::CannotAllocate);
    return;
  }
  if (!memory::Allocate(entry, static_cast<std::int32_t>(bytes))) return;
  for (std::uint32_t i = 0; i < header->ElementCount; ++i)
    std::memcpy(entry.data + std::size_t(i) * header->ElementSize, array[i], header->ElementSize);
}

// Fills as many whole or partial elements as the block holds; the array keeps its shape.
void MakeArrayFromMemoryBlock(ArrayHandle array, int block) {
  const ArrayHeader* header = CheckedArray(block, array);
  if (!header) return;
  const memory::Block& entry = memory::Entry(block);
  if (!entry.data) return;
  const std::size_t size = header->ElementSize;
  for (std::uint32_t i = 0; i < header->ElementCount; ++i) {
    const std::size_t offset = std::size_t(i) * size;
    if (offset >= static_cast<std::size_t>(entry.size)) break;
    std::memcpy(array[i], entry.data + offset,
                std::min(size, static_cast<std::size_t>(entry.size) - offset));
  }
}

}  // namespace vanta
