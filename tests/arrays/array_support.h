// Helpers for the array suites: an error slot per test, and arrays built and read through the
// documented block layout (header before the pointer table, storage after the table and the
// flags, rounded up to 8 bytes).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vanta/arrays.h"
#include "vanta/core.h"

namespace vanta::test {

class ArraysTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;
  void SetUp() override { SetErrorSlot(&slot); }
  void TearDown() override { SetErrorSlot(nullptr); }
};

inline std::uint32_t CountOf(ArrayHandle array) { return HeaderOf(array)->ElementCount; }

template <typename T>
T ValueAt(ArrayHandle array, std::uint32_t entry) {
  T value;
  std::memcpy(&value, array[entry], sizeof value);
  return value;
}

template <typename T>
void SetValueAt(ArrayHandle array, std::uint32_t entry, T value) {
  std::memcpy(array[entry], &value, sizeof value);
}

inline const char* TextAt(ArrayHandle array, std::uint32_t entry) {
  return ValueAt<const char*>(array, entry);
}

inline void SetTextAt(ArrayHandle array, std::uint32_t entry, const char* text) {
  SetValueAt(array, entry, AssignText(ValueAt<char*>(array, entry), text));
}

// A one-dimensional array of `code` with `count` elements; an empty one is a popped single.
inline ArrayHandle List(std::uint32_t code, std::uint32_t count) {
  ArrayHandle array = DeclareArray(code, count ? count - 1 : 0);
  if (count == 0) StackPop(array);
  return array;
}

inline ArrayHandle IntegerList(const std::vector<std::int32_t>& values) {
  ArrayHandle array = List(40, static_cast<std::uint32_t>(values.size()));
  for (std::uint32_t i = 0; i < values.size(); ++i) SetValueAt(array, i, values[i]);
  return array;
}

inline std::vector<std::int32_t> Integers(ArrayHandle array) {
  std::vector<std::int32_t> values;
  for (std::uint32_t i = 0; i < CountOf(array); ++i)
    values.push_back(ValueAt<std::int32_t>(array, i));
  return values;
}

inline ArrayHandle TextList(const std::vector<const char*>& texts) {
  ArrayHandle array = List(82, static_cast<std::uint32_t>(texts.size()));
  for (std::uint32_t i = 0; i < texts.size(); ++i) SetTextAt(array, i, texts[i]);
  return array;
}

// Element texts in element order; a null text reads as "(null)".
inline std::vector<std::string> Texts(ArrayHandle array) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < CountOf(array); ++i)
    texts.emplace_back(TextAt(array, i) ? TextAt(array, i) : "(null)");
  return texts;
}

inline std::uint8_t* StorageOf(ArrayHandle array) {
  return reinterpret_cast<std::uint8_t*>(array) +
         ((CountOf(array) * (sizeof(void*) + 1) + 7) & ~std::size_t{7});
}

// The storage slot each entry points to.
inline std::vector<std::uint32_t> Slots(ArrayHandle array) {
  std::vector<std::uint32_t> slots;
  for (std::uint32_t i = 0; i < CountOf(array); ++i)
    slots.push_back(static_cast<std::uint32_t>(
        (static_cast<std::uint8_t*>(array[i]) - StorageOf(array)) / HeaderOf(array)->ElementSize));
  return slots;
}

// Every entry points to its own slot inside the storage, and every flag is 1.
inline void ExpectSoundBlock(ArrayHandle array) {
  std::vector<std::uint32_t> slots = Slots(array);
  for (std::uint32_t i = 0; i < CountOf(array); ++i) {
    const auto offset = static_cast<std::uint8_t*>(array[i]) - StorageOf(array);
    EXPECT_EQ(offset % HeaderOf(array)->ElementSize, 0u) << "entry " << i;
    EXPECT_EQ(ElementFlags(array)[i], 1) << "entry " << i;
  }
  std::sort(slots.begin(), slots.end());
  for (std::uint32_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], i);
}

}  // namespace vanta::test
