// The data list that read statements walk: 10-byte items that generated code supplies, a tag
// byte, a byte not read, then an unaligned payload (a 64-bit float, or a text's address). Every
// read moves the cursor on one item, also past the end and on a tag that does not match; an item
// counts only when all ten of its bytes lie within the list.
#include <cstdint>
#include <cstring>

#include "engine/core/arrays/new_text.h"
#include "engine/core/memory_service.h"
#include "vanta/arrays.h"

namespace vanta {

namespace {

// Kept as addresses: the cursor may move past the end, where no pointer may point.
struct DataList {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::uintptr_t cursor = 0;
} list;

constexpr std::size_t PayloadOffset = 2;

// The payload of the item at the cursor when that item has the tag; the cursor moves on.
const std::uint8_t* NextPayload(std::uint8_t tag) {
  const std::uintptr_t item = list.cursor;
  list.cursor += DataItemSize;
  const bool inside =
      item != 0 && item >= list.start && item <= list.end && list.end - item >= DataItemSize;
  if (!inside) return nullptr;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(item);
  return bytes[0] == tag ? bytes + PayloadOffset : nullptr;
}

}  // namespace

void DataAttach(const void* start, const void* end) {
  list.start = list.cursor = reinterpret_cast<std::uintptr_t>(start);
  list.end = reinterpret_cast<std::uintptr_t>(end);
}

void DataRewind() { list.cursor = list.start; }

void DataRewindTo(const void* item) {
  list.cursor = item ? reinterpret_cast<std::uintptr_t>(item) : list.start;
}

double DataReadNumber() {
  double value = 0;
  if (const std::uint8_t* payload = NextPayload(DataNumberTag))
    std::memcpy(&value, payload, sizeof value);
  return value;
}

float DataReadNumberAsFloat() { return static_cast<float>(DataReadNumber()); }

char* DataReadText(char* previous) {
  const char* stored = nullptr;
  if (const std::uint8_t* payload = NextPayload(DataTextTag))
    std::memcpy(&stored, payload, sizeof stored);
  char* text = arrays::NewText(stored);
  core::Free(previous);
  return text;
}

}  // namespace vanta
