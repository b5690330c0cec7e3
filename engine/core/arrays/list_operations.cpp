// List, stack and queue operations on one-dimensional arrays. Adding grows the block and moves
// pointer entries into place; removing re-packs the block where it is. Data never moves within
// the element order, so after these operations storage order and element order differ.
#include <algorithm>
#include <cstring>

#include "engine/core/arrays/array_block.h"
#include "vanta/core.h"

namespace vanta {

namespace {

constexpr int PositionOutOfRange = 52;
constexpr int NotAList = 55;

// True for an array the list operations accept; raises 55 for any other array.
bool IsList(ArrayHandle array) {
  if (!array) return false;
  const ArrayHeader& header = *HeaderOf(array);
  if (header.DimensionProducts[1] == 0 && header.ElementSize <= arrays::ListElementSizeLimit)
    return true;
  RaiseError(NotAList);
  return false;
}

std::uint32_t CountOf(ArrayHandle array) { return HeaderOf(array)->ElementCount; }

bool IsPosition(ArrayHandle array, std::int32_t position) {
  return position >= 0 && static_cast<std::uint32_t>(position) < CountOf(array);
}

// Adds n elements so that the first of them stands at `position` of the element order, and puts
// the index on it. The array is unchanged when it cannot grow.
ArrayHandle AddAt(ArrayHandle array, std::uint32_t position, std::uint32_t n) {
  ArrayHandle grown = arrays::GrowBlock(array, n);
  if (!grown) return array;
  const std::uint32_t count = CountOf(grown);
  std::rotate(grown + position, grown + (count - n), grown + count);
  HeaderOf(grown)->CurrentIndex = static_cast<std::int32_t>(position);
  return grown;
}

std::uint32_t AtLeastOne(std::int32_t n) { return n <= 0 ? 1 : static_cast<std::uint32_t>(n); }

// Takes entry `position` out of the table and its data out of the storage, then lays the block
// out again for one element fewer: pointer table, flags, storage, in the same allocation.
void RemoveAt(ArrayHandle array, std::uint32_t position) {
  ArrayHeader& header = *HeaderOf(array);
  const std::uint32_t count = header.ElementCount, size = header.ElementSize;
  if (arrays::HoldsTexts(array)) arrays::FreeTextOf(array[position]);
  std::uint8_t* oldStorage = arrays::Storage(array);
  const std::uint32_t removedSlot = arrays::SlotOf(array, position);
  const std::uint32_t remaining = count - 1;
  std::uint8_t* newStorage =
      reinterpret_cast<std::uint8_t*>(array) + arrays::StorageOffset(remaining);
  // Entries only move down the table, so one forward pass reads each before it is overwritten.
  for (std::uint32_t entry = 0; entry < remaining; ++entry) {
    const std::uint32_t slot = arrays::SlotOf(array, entry < position ? entry : entry + 1);
    array[entry] = newStorage + std::size_t{slot > removedSlot ? slot - 1 : slot} * size;
  }
  // The storage moves down too (the table shrank); the data behind the removed slot closes the gap.
  const std::size_t before = static_cast<std::size_t>(removedSlot) * size;
  const std::size_t after = static_cast<std::size_t>(count - removedSlot - 1) * size;
  std::memmove(newStorage, oldStorage, before);
  std::memmove(newStorage + before, oldStorage + before + size, after);
  header.ElementCount = remaining;
  std::memset(ElementFlags(array), 1, remaining);
  if (static_cast<std::uint32_t>(header.CurrentIndex) >= remaining)
    header.CurrentIndex = static_cast<std::int32_t>(remaining) - 1;
}

}  // namespace

ArrayHandle ListAppend(ArrayHandle array) {
  return IsList(array) ? AddAt(array, CountOf(array), 1) : array;
}

ArrayHandle ListAppendMany(ArrayHandle array, std::int32_t n) {
  return IsList(array) ? AddAt(array, CountOf(array), AtLeastOne(n)) : array;
}

ArrayHandle ListPrepend(ArrayHandle array) { return IsList(array) ? AddAt(array, 0, 1) : array; }

ArrayHandle ListPrependMany(ArrayHandle array, std::int32_t n) {
  return IsList(array) ? AddAt(array, 0, AtLeastOne(n)) : array;
}

ArrayHandle ListInsertAt(ArrayHandle array, std::int32_t position) {
  if (!IsList(array)) return array;
  // Adding after the last element is ListAppend's job.
  if (!IsPosition(array, position)) {
    RaiseError(PositionOutOfRange);
    return array;
  }
  return AddAt(array, static_cast<std::uint32_t>(position), 1);
}

void ListRemoveAt(ArrayHandle array, std::int32_t position) {
  if (!IsList(array) || CountOf(array) == 0) return;
  if (!IsPosition(array, position)) {
    RaiseError(PositionOutOfRange);
    return;
  }
  RemoveAt(array, static_cast<std::uint32_t>(position));
}

void ListRemoveCurrent(ArrayHandle array) {
  if (array && CountOf(array) > 0) ListRemoveAt(array, HeaderOf(array)->CurrentIndex);
}

void ListClear(ArrayHandle array) {
  if (!array) return;
  arrays::FreeAllTexts(array);
  ArrayHeader& header = *HeaderOf(array);
  const std::size_t used = arrays::StorageOffset(header.ElementCount) +
                           static_cast<std::size_t>(header.ElementCount) * header.ElementSize;
  std::memset(array, 0, used);
  header.ElementCount = 0;
  header.CurrentIndex = 0;
}

ArrayHandle StackPush(ArrayHandle array) { return ListAppend(array); }

ArrayHandle QueuePush(ArrayHandle array) { return ListAppend(array); }

void StackPop(ArrayHandle array) {
  if (!IsList(array)) return;
  if (CountOf(array) > 0) RemoveAt(array, CountOf(array) - 1);
  HeaderOf(array)->CurrentIndex = static_cast<std::int32_t>(CountOf(array)) - 1;
}

void QueuePop(ArrayHandle array) {
  if (!IsList(array)) return;
  if (CountOf(array) > 0) RemoveAt(array, 0);
  HeaderOf(array)->CurrentIndex = 0;
}

}  // namespace vanta
