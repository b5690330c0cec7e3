// Declaring, redeclaring and releasing arrays. The program gives the highest index of each of up
// to nine dimensions; dimension k has extent d_k + 1 and, from k = 1 on, is absent when d_k is 0.
// Element (i0 .. i8) is pointer entry i0 + i1 P0 + ... + i8 P7 of its array.
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/arrays/array_block.h"

namespace vanta {

namespace {

constexpr int MaxDimensions = 9;
using Indices = std::array<std::uint64_t, MaxDimensions>;

// Extents of the dimensions (0 for an absent one) and the element count, or nothing when the
// count does not fit in 32 bits.
struct Shape {
  Indices extents{};
  std::uint32_t count = 0;
};

std::optional<Shape> ShapeOf(const std::array<std::uint32_t, MaxDimensions>& highest) {
  Shape shape;
  std::uint64_t count = 1;
  for (int k = 0; k < MaxDimensions; ++k) {
    if (k > 0 && highest[k] == 0) continue;
    shape.extents[k] = std::uint64_t{highest[k]} + 1;
    count *= shape.extents[k];
    if (count > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  shape.count = static_cast<std::uint32_t>(count);
  return shape;
}

ArrayHandle Declare(std::uint32_t code, const Shape& shape) {
  ArrayHandle array = CreateArrayBlock(shape.count, code / 10, code % 10);
  if (!array) return nullptr;
  std::uint32_t* products = HeaderOf(array)->DimensionProducts;
  products[0] = static_cast<std::uint32_t>(shape.extents[0]);
  for (int k = 1; k < MaxDimensions; ++k)
    products[k] = products[k - 1] * static_cast<std::uint32_t>(shape.extents[k]);
  return array;
}

std::uint64_t EntryOf(const std::uint32_t* products, const Indices& index) {
  std::uint64_t entry = index[0];
  for (int k = 1; k < MaxDimensions; ++k) entry += index[k] * products[k - 1];
  return entry;
}

bool NextIndex(Indices& index, const Indices& ranges) {
  for (int k = 0; k < MaxDimensions; ++k) {
    if (++index[k] < ranges[k]) return true;
    index[k] = 0;
  }
  return false;
}

// Moves an element's data; a text changes owner rather than being copied.
void MoveElement(ArrayHandle from, std::uint64_t fromEntry, ArrayHandle to, std::uint64_t toEntry) {
  if (arrays::HoldsTexts(to)) arrays::FreeTextOf(to[toEntry]);
  std::memcpy(to[toEntry], from[fromEntry], HeaderOf(to)->ElementSize);
  if (arrays::HoldsTexts(from)) arrays::SetTextOf(from[fromEntry], nullptr);
}

// Moves every element whose indices lie inside both shapes from the old array to the new one.
void MoveOverlap(ArrayHandle from, ArrayHandle to, const Shape& newShape) {
  const ArrayHeader& old = *HeaderOf(from);
  const ArrayHeader& now = *HeaderOf(to);
  if (old.ElementCount == 0 || now.ElementCount == 0) return;
  const std::uint32_t* oldProducts = old.DimensionProducts;
  Indices ranges;
  for (int k = 0; k < MaxDimensions; ++k) {
    const std::uint64_t oldExtent = k == 0               ? oldProducts[0]
                                    : oldProducts[k - 1] ? oldProducts[k] / oldProducts[k - 1]
                                                         : 0;
    ranges[k] = std::max<std::uint64_t>(std::min(oldExtent, newShape.extents[k]), 1);
  }
  Indices index{};
  do {
    const std::uint64_t fromEntry = EntryOf(oldProducts, index);
    const std::uint64_t toEntry = EntryOf(now.DimensionProducts, index);
    // Removals leave fewer elements than the products describe: entries past the count are no
    // longer part of the pointer table.
    if (fromEntry < old.ElementCount && toEntry < now.ElementCount)
      MoveElement(from, fromEntry, to, toEntry);
  } while (NextIndex(index, ranges));
}

}  // namespace

ArrayHandle DeclareArray(std::uint32_t code, std::uint32_t d0, std::uint32_t d1, std::uint32_t d2,
                         std::uint32_t d3, std::uint32_t d4, std::uint32_t d5, std::uint32_t d6,
                         std::uint32_t d7, std::uint32_t d8) {
  const auto shape = ShapeOf({d0, d1, d2, d3, d4, d5, d6, d7, d8});
  return shape ? Declare(code, *shape) : nullptr;
}

ArrayHandle RedeclareArray(ArrayHandle array, std::uint32_t code, std::uint32_t d0,
                           std::uint32_t d1, std::uint32_t d2, std::uint32_t d3, std::uint32_t d4,
                           std::uint32_t d5, std::uint32_t d6, std::uint32_t d7, std::uint32_t d8) {
  const auto shape = ShapeOf({d0, d1, d2, d3, d4, d5, d6, d7, d8});
  if (!array) return shape ? Declare(code, *shape) : nullptr;
  const ArrayHeader& old = *HeaderOf(array);
  // Arrays of very large elements are made anew without their contents.
  const bool keepContents = old.ElementSize <= arrays::ListElementSizeLimit;
  if (keepContents && (code / 10 != old.ElementSize || code % 10 != old.ElementKind)) return array;
  // When the new shape cannot be made the old array stays, contents and all.
  ArrayHandle fresh = shape ? Declare(code, *shape) : nullptr;
  if (!fresh) return array;
  if (keepContents) MoveOverlap(array, fresh, *shape);
  ReleaseArray(array);
  return fresh;
}

ArrayHandle ReleaseArray(ArrayHandle array) {
  if (!array) return nullptr;
  arrays::FreeAllTexts(array);
  arrays::FreeBlock(array);
  return nullptr;
}

}  // namespace vanta
