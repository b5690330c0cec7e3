// IdList: the engine's list of numbered resources. Records keep creation order, are found
// through a hash index by number (the oldest, when two share one), and are owned by the list
// (removing one hands it back to the caller). Numbers are any signed 32-bit value: each module
// checks its own range. A program may command thousands of records a frame, so finding one must
// not search the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vanta::shared {

template <typename Record>
class IdList {
 public:
  struct Entry {
    int id;
    std::unique_ptr<Record> record;
  };

  // The record numbered `id`, or null.
  Record* Find(int id) const {
    const auto it = oldest_.find(id);
    return it == oldest_.end() ? nullptr : it->second;
  }
  bool Contains(int id) const { return oldest_.contains(id); }

  // Appends a record at the end (an existing record of the same number stays: callers that
  // replace use Replace).
  Record& Add(int id, std::unique_ptr<Record> record) {
    Record& added = *record;
    entries_.push_back({id, std::move(record)});
    oldest_.try_emplace(id, &added);
    return added;
  }
  // Puts `record` in the place of the record numbered `id` (appends when there is none) and
  // returns the one it displaced (null when none).
  std::unique_ptr<Record> Replace(int id, std::unique_ptr<Record> record) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) {
      Add(id, std::move(record));
      return nullptr;
    }
    oldest_[id] = record.get();
    std::swap(entries_[i].record, record);
    return record;
  }
  // Unlinks the record numbered `id` and hands it back (null when there is none).
  std::unique_ptr<Record> Remove(int id) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) return nullptr;
    std::unique_ptr<Record> record = std::move(entries_[i].record);
    entries_.erase(entries_.begin() + i);
    // A younger record of the same number, if any, is the one found from now on.
    const auto next = std::find_if(entries_.begin() + i, entries_.end(),
                                   [id](const Entry& e) { return e.id == id; });
    if (next == entries_.end())
      oldest_.erase(id);
    else
      oldest_[id] = next->record.get();
    return record;
  }
  void Clear() {
    entries_.clear();
    oldest_.clear();
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  // Creation order, oldest first.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  // The position of the oldest record numbered `id`, or -1.
  std::ptrdiff_t IndexOf(int id) const {
    const Record* record = Find(id);
    if (!record) return -1;
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [record](const Entry& e) { return e.record.get() == record; });
    return it - entries_.begin();
  }

  std::vector<Entry> entries_;
  std::unordered_map<int, Record*> oldest_;
};

}  // namespace vanta::shared
