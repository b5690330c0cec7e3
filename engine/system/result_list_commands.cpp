// Reading the result list that enumeration commands fill, with its checks in order: the list is
// valid (9005), the entry number within the capacity (9001), the list holds values (9004) or
// texts (9003), and the entry within the count (9002).
#include "engine/system/errors.h"
#include "engine/system/system_state.h"
#include "vanta/arrays.h"
#include "vanta/system.h"

namespace vanta {

namespace {

enum class Kind { Value, Text };

const ResultListEntry* CheckedEntry(int entry, Kind kind) {
  const CoreData& d = system::Core();
  int failure = 0;
  if (!d.ResultListValid)
    failure = system::error::ListNotValid;
  else if (entry < 1 || entry > d.ResultListCapacity || !d.ResultListEntries)
    failure = system::error::EntryOutOfRange;
  else if (kind == Kind::Value && !d.ResultListHasValues)
    failure = system::error::NoValues;
  else if (kind == Kind::Text && !d.ResultListHasTexts)
    failure = system::error::NoTexts;
  else if (entry > d.ResultListCount)
    failure = system::error::EntryBeyondCount;
  if (failure) {
    RaiseError(failure);
    return nullptr;
  }
  return &d.ResultListEntries[entry - 1];
}

std::int32_t Value(int entry, int which) {
  const ResultListEntry* found = CheckedEntry(entry, Kind::Value);
  return found ? found->values[which] : 0;
}

}  // namespace

void EmptyResultList() {
  CoreData& d = system::Core();
  d.ResultListValid = d.ResultListHasValues = d.ResultListHasTexts = 0;
  d.ResultListCount = 0;
  if (!d.ResultListEntries) return;
  for (std::int32_t i = 0; i < d.ResultListCapacity; ++i) {
    ResultListEntry& entry = d.ResultListEntries[i];
    for (std::int32_t& value : entry.values) value = -1;
    if (entry.text) entry.text[0] = '\0';
  }
}

int ResultListQuantity() { return system::Core().ResultListCount; }

std::int32_t ResultListValueA(int entry) { return Value(entry, 0); }
std::int32_t ResultListValueB(int entry) { return Value(entry, 1); }
std::int32_t ResultListValueC(int entry) { return Value(entry, 2); }
std::int32_t ResultListValueD(int entry) { return Value(entry, 3); }

char* ResultListText(char* previous, int entry) {
  const ResultListEntry* found = CheckedEntry(entry, Kind::Text);
  if (!found) return ReleaseText(previous);
  return AssignText(previous, found->text);
}

}  // namespace vanta
