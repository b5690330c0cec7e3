// Reading and writing bytes, words, double words and floats inside a block: little-endian, at
// any byte position, the whole value inside the block.
#include <cstring>

#include "engine/memory/block_table.h"
#include "engine/memory/errors.h"
#include "vanta/core.h"
#include "vanta/memory.h"

namespace vanta {

namespace {

// The address of `width` bytes at `position` of the block, or null after raising its error.
unsigned char* ValueAt(int block, std::int32_t position, std::int32_t width) {
  memory::Block* entry = memory::ExistingBlock(block);
  if (!entry) return nullptr;
  if (position < 0 || static_cast<std::int64_t>(position) + width > entry->size) {
    RaiseError(memory::error::PositionOutside);
    return nullptr;
  }
  return entry->data + position;
}

template <typename T>
void Store(int block, std::int32_t position, T value) {
  unsigned char* at = ValueAt(block, position, sizeof(T));
  if (!at) return;
  for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

template <typename T>
T Load(int block, std::int32_t position) {
  const unsigned char* at = ValueAt(block, position, sizeof(T));
  T value = 0;
  if (at)
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T(at[i]) << (8 * i));
  return value;
}

// Stores a value given as an int after checking, unsigned, that T holds it.
template <typename T>
void StoreChecked(int block, std::int32_t position, int value, int outsideError) {
  if (!ValueAt(block, position, sizeof(T))) return;
  if (static_cast<std::uint32_t>(value) > static_cast<T>(~T{0})) {
    RaiseError(outsideError);
    return;
  }
  Store(block, position, static_cast<T>(value));
}

}  // namespace

void WriteMemoryBlockByte(int block, std::int32_t position, int value) {
  StoreChecked<std::uint8_t>(block, position, value, memory::error::ByteValueOutside);
}

void WriteMemoryBlockByte(int block, std::int32_t position, std::uint8_t value) {
  Store(block, position, value);
}

int ReadMemoryBlockByte(int block, std::int32_t position) {
  return Load<std::uint8_t>(block, position);
}

void WriteMemoryBlockWord(int block, std::int32_t position, int value) {
  StoreChecked<std::uint16_t>(block, position, value, memory::error::WordValueOutside);
}

void WriteMemoryBlockWord(int block, std::int32_t position, std::uint16_t value) {
  Store(block, position, value);
}

int ReadMemoryBlockWord(int block, std::int32_t position) {
  return Load<std::uint16_t>(block, position);
}

void WriteMemoryBlockDword(int block, std::int32_t position, std::uint32_t value) {
  Store(block, position, value);
}

std::uint32_t ReadMemoryBlockDword(int block, std::int32_t position) {
  return Load<std::uint32_t>(block, position);
}

void WriteMemoryBlockFloat(int block, std::int32_t position, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Store(block, position, bits);
}

float ReadMemoryBlockFloat(int block, std::int32_t position) {
  const std::uint32_t bits = Load<std::uint32_t>(block, position);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace vanta
