// IdList: the engine's list of numbered resources. Records keep creation order, are found by a
// linear search from the oldest, and are owned by the list (removing one hands it back to the
// caller). Numbers are any signed 32-bit value: each module checks its own range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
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
    const std::ptrdiff_t i = IndexOf(id);
    return i < 0 ? nullptr : entries_[i].record.get();
  }
  bool Contains(int id) const { return Find(id) != nullptr; }

  // Appends a record at the end (an existing record of the same number stays: callers that
  // replace use Replace).
  Record& Add(int id, std::unique_ptr<Record> record) {
    entries_.push_back({id, std::move(record)});
    return *entries_.back().record;
  }
  // Puts `record` in the place of the record numbered `id` (appends when there is none) and
  // returns the one it displaced (null when none).
  std::unique_ptr<Record> Replace(int id, std::unique_ptr<Record> record) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) {
      Add(id, std::move(record));
      return nullptr;
    }
    std::swap(entries_[i].record, record);
    return record;
  }
  // Unlinks the record numbered `id` and hands it back (null when there is none).
  std::unique_ptr<Record> Remove(int id) {
    const std::ptrdiff_t i = IndexOf(id);
    if (i < 0) return nullptr;
    std::unique_ptr<Record> record = std::move(entries_[i].record);
    entries_.erase(entries_.begin() + i);
    return record;
  }
  void Clear() { entries_.clear(); }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  // Creation order, oldest first.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::ptrdiff_t IndexOf(int id) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? -1 : it - entries_.begin();
  }

  std::vector<Entry> entries_;
};

}  // namespace vanta::shared
