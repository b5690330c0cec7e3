// The result list that enumeration commands fill: entries with a text and four integer and four
// floating-point values, grown by doubling.
#include <cstring>
#include <limits>

#include "engine/core/core_state.h"
#include "engine/core/memory_service.h"

namespace vanta {

namespace {

constexpr std::int32_t InitialCapacity = 256;

ResultListEntry* AllocateEntries(std::int32_t count) {
  const std::size_t bytes = sizeof(ResultListEntry) * static_cast<std::size_t>(count);
  auto* entries = core::Allocate<ResultListEntry>(bytes);
  // Zeroing leaves each entry with a null text and zero room until GiveEmptyTexts runs; a failed
  // allocation returns null.
  if (entries) std::memset(entries, 0, bytes);
  return entries;
}

void GiveEmptyTexts(ResultListEntry* entries, std::int32_t from, std::int32_t to) {
  for (std::int32_t i = from; i < to; ++i) {
    // Each entry gets its own two zero bytes, so a prepared entry's text reads as empty; a failed
    // allocation leaves text null and room 0.
    entries[i].text = core::Allocate<char>(2);
    if (entries[i].text) entries[i].text[0] = entries[i].text[1] = 0;
    entries[i].textRoom = entries[i].text ? 2 : 0;
  }
}

bool Grow(CoreData& d) {
  // Doubling beyond this would pass the 32-bit limit, so the list stops growing and preparation
  // fails.
  if (d.ResultListCapacity > std::numeric_limits<std::int32_t>::max() / 2) return false;
  const std::int32_t capacity = d.ResultListCapacity * 2;
  ResultListEntry* grown = AllocateEntries(capacity);
  if (!grown) return false;
  for (std::int32_t i = 0; i < d.ResultListCapacity; ++i) {
    grown[i].textRoom = d.ResultListEntries[i].textRoom;
    // Only the text pointer and its room move over; the old array is freed below but not its
    // texts, which the grown array now owns, and the other fields start zeroed.
    grown[i].text = d.ResultListEntries[i].text;
  }
  GiveEmptyTexts(grown, d.ResultListCapacity, capacity);
  core::Free(d.ResultListEntries);
  d.ResultListEntries = grown;
  d.ResultListCapacity = capacity;
  return true;
}

}  // namespace

void PrepareResultListEntry(int index, int length) {
  CoreData& d = core::Data();
  if (index < 0 || length < 0) return;
  if (!d.ResultListEntries) {
    d.ResultListEntries = AllocateEntries(InitialCapacity);
    if (!d.ResultListEntries) return;
    d.ResultListCapacity = InitialCapacity;
    GiveEmptyTexts(d.ResultListEntries, 0, InitialCapacity);
  }
  // Entries are normally prepared in increasing order, so one doubling is enough; an index that
  // jumps further still gets room.
  while (index > d.ResultListCapacity - 2)
    if (!Grow(d)) return;
  // The loop above keeps index at most capacity - 2: with 256 entries, index 254 fits and 255
  // doubles the list to 512.
  ResultListEntry& entry = d.ResultListEntries[index];
  // A text is replaced only when it needs more room; the new one has length + 1 bytes, keeps the
  // old text's first length characters and ends zeroed.
  if (entry.textRoom < length) {
    char* text = core::Allocate<char>(static_cast<std::size_t>(length) + 1);
    if (!text) return;
    std::memset(text, 0, static_cast<std::size_t>(length) + 1);
    if (entry.text) std::strncpy(text, entry.text, static_cast<std::size_t>(length));
    core::Free(entry.text);
    entry.text = text;
    entry.textRoom = length;
  }
}

}  // namespace vanta
