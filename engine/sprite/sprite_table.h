// The sprites by number: the shared record list (creation order, which drawing and collision
// follow) with a hash index beside it, so a program commanding thousands of sprites a frame does
// not pay a search of the whole list for every command.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/shared/id_list.h"
#include "engine/sprite/sprite_record.h"

namespace vanta::sprite {

class SpriteTable {
 public:
  SpriteRecord* Find(int id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
  }
  bool Contains(int id) const { return index_.contains(id); }
  // Puts the record under `id`, in the place of one already there.
  SpriteRecord& Replace(int id, std::unique_ptr<SpriteRecord> record) {
    SpriteRecord& placed = *record;
    if (Contains(id))
      list_.Replace(id, std::move(record));
    else
      list_.Add(id, std::move(record));
    index_[id] = &placed;
    return placed;
  }
  void Remove(int id) {
    list_.Remove(id);
    index_.erase(id);
  }
  void Clear() {
    list_.Clear();
    index_.clear();
  }
  bool Empty() const { return list_.Empty(); }
  auto begin() { return list_.begin(); }
  auto end() { return list_.end(); }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  shared::IdList<SpriteRecord> list_;
  std::unordered_map<int, SpriteRecord*> index_;
};

}  // namespace vanta::sprite
