// Making, growing and freeing array blocks. The header sits just before the pointer table that
// the program holds; storage slots are handed out in order and never shared by two entries.
#include "engine/core/arrays/array_block.h"

#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/memory_service.h"

namespace vanta {

namespace arrays {

namespace {

constexpr std::size_t HeaderSize = sizeof(ArrayHeader);

std::uint8_t* BlockStart(ArrayHandle array) {
  return reinterpret_cast<std::uint8_t*>(array) - HeaderSize;
}

// Bytes of a block of `count` elements of `size` bytes, or nothing when that overflows.
std::optional<std::size_t> BlockSize(std::uint32_t count, std::uint32_t size) {
  std::size_t storage = 0, total = 0;
  if (__builtin_mul_overflow(static_cast<std::size_t>(count), size, &storage) ||
      __builtin_add_overflow(HeaderSize + StorageOffset(count), storage, &total))
    return std::nullopt;
  return total;
}

}  // namespace

std::size_t StorageOffset(std::uint32_t count) {
  const std::size_t tableAndFlags = static_cast<std::size_t>(count) * (sizeof(void*) + 1);
  return (tableAndFlags + 7) & ~std::size_t{7};
}

std::uint8_t* Storage(ArrayHandle array) {
  return reinterpret_cast<std::uint8_t*>(array) + StorageOffset(HeaderOf(array)->ElementCount);
}

std::uint32_t SlotOf(ArrayHandle array, std::uint32_t entry) {
  const auto offset =
      static_cast<std::size_t>(static_cast<std::uint8_t*>(array[entry]) - Storage(array));
  return static_cast<std::uint32_t>(offset / HeaderOf(array)->ElementSize);
}

bool HoldsTexts(ArrayHandle array) { return HeaderOf(array)->ElementKind == TextKind; }

char* TextOf(const void* element) {
  char* text;
  std::memcpy(&text, element, sizeof text);
  return text;
}

void SetTextOf(void* element, char* text) { std::memcpy(element, &text, sizeof text); }

void FreeTextOf(void* element) {
  char* text = TextOf(element);
  core::Free(text);
  SetTextOf(element, nullptr);
}

void FreeAllTexts(ArrayHandle array) {
  if (!HoldsTexts(array)) return;
  for (std::uint32_t i = 0; i < HeaderOf(array)->ElementCount; ++i) FreeTextOf(array[i]);
}

void FreeBlock(ArrayHandle array) {
  std::uint8_t* block = BlockStart(array);
  core::Free(block);
}

ArrayHandle GrowBlock(ArrayHandle array, std::uint32_t n) {
  const ArrayHeader& old = *HeaderOf(array);
  if (n > std::numeric_limits<std::uint32_t>::max() - old.ElementCount) return nullptr;
  ArrayHandle grown = CreateArrayBlock(old.ElementCount + n, old.ElementSize, old.ElementKind);
  if (!grown) return nullptr;
  ArrayHeader& header = *HeaderOf(grown);
  std::memcpy(header.DimensionProducts, old.DimensionProducts, sizeof old.DimensionProducts);
  header.Reserved = old.Reserved;
  // The old data keeps its slots, so every old entry keeps its place in the element order; the
  // new elements take the slots after it (CreateArrayBlock pointed the table there already).
  const std::size_t oldBytes = static_cast<std::size_t>(old.ElementCount) * old.ElementSize;
  if (oldBytes) std::memcpy(Storage(grown), Storage(array), oldBytes);
  for (std::uint32_t i = 0; i < old.ElementCount; ++i)
    grown[i] = Storage(grown) + static_cast<std::size_t>(SlotOf(array, i)) * old.ElementSize;
  if (old.ElementCount) std::memcpy(ElementFlags(grown), ElementFlags(array), old.ElementCount);
  FreeBlock(array);
  return grown;
}

}  // namespace arrays

ArrayHeader* HeaderOf(ArrayHandle array) {
  return reinterpret_cast<ArrayHeader*>(arrays::BlockStart(array));
}

std::uint8_t* ElementFlags(ArrayHandle array) {
  return reinterpret_cast<std::uint8_t*>(array + HeaderOf(array)->ElementCount);
}

ArrayHandle CreateArrayBlock(std::uint32_t count, std::uint32_t elementSize, std::uint32_t kind) {
  if (elementSize == 0 || (kind == TextKind && elementSize != TextElementSize)) return nullptr;
  const auto bytes = arrays::BlockSize(count, elementSize);
  if (!bytes) return nullptr;
  auto* block = core::Allocate<std::uint8_t>(*bytes);
  if (!block) return nullptr;
  std::memset(block, 0, *bytes);
  auto array = reinterpret_cast<ArrayHandle>(block + arrays::HeaderSize);
  ArrayHeader& header = *HeaderOf(array);
  header.ElementCount = count;
  header.ElementSize = elementSize;
  header.ElementKind = kind;
  std::uint8_t* storage = arrays::Storage(array);
  for (std::uint32_t i = 0; i < count; ++i)
    array[i] = storage + static_cast<std::size_t>(i) * elementSize;
  std::memset(ElementFlags(array), 1, count);
  return array;
}

ArrayHandle GrowArray(ArrayHandle array, std::uint32_t n) {
  if (!array) return nullptr;
  ArrayHandle grown = arrays::GrowBlock(array, n);  // index 0, as in every new block
  return grown ? grown : array;
}

}  // namespace vanta
