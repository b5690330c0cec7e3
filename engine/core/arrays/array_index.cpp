// The index each array carries for list use: -1 stands before the first element and the element
// count one past the last; it names an element when it lies in between.
#include <algorithm>

#include "engine/core/arrays/array_block.h"

namespace vanta {

namespace {

template <typename Move>
ArrayHandle MoveIndex(ArrayHandle array, Move move) {
  if (!array) return nullptr;
  ArrayHeader& header = *HeaderOf(array);
  header.CurrentIndex = static_cast<std::int32_t>(
      move(std::int64_t{header.CurrentIndex}, std::int64_t{header.ElementCount}));
  return array;
}

}  // namespace

ArrayHandle SeekFirst(ArrayHandle array) {
  return MoveIndex(array, [](std::int64_t, std::int64_t) { return 0; });
}

ArrayHandle SeekLast(ArrayHandle array) {
  return MoveIndex(array, [](std::int64_t, std::int64_t count) { return count - 1; });
}

ArrayHandle SeekNext(ArrayHandle array) {
  return MoveIndex(
      array, [](std::int64_t index, std::int64_t count) { return std::min(index + 1, count); });
}

ArrayHandle SeekPrevious(ArrayHandle array) {
  return MoveIndex(array, [](std::int64_t index, std::int64_t) {
    return std::max<std::int64_t>(index - 1, -1);
  });
}

int IndexIsValid(ArrayHandle array) {
  if (!array) return 0;
  const ArrayHeader& header = *HeaderOf(array);
  return static_cast<std::uint32_t>(header.CurrentIndex) < header.ElementCount ? 1 : 0;
}

std::int32_t HighestIndex(ArrayHandle array) {
  return array ? static_cast<std::int32_t>(HeaderOf(array)->ElementCount) - 1 : 0;
}

}  // namespace vanta
