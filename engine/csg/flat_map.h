// A hash map for the compiler's many small look-ups (exact positions, edges, welded vertices):
// open addressing with linear probing in one array, so filling it costs no allocation per
// entry. Entries are never removed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vanta::csg {

template <class Key, class Value, class Hash>
class FlatMap {
 public:
  explicit FlatMap(std::size_t expected = 8) { Resize(expected); }

  // The entry of `key`, made with `value` when there was none; true when it was made.
  std::pair<Value*, bool> TryEmplace(const Key& key, const Value& value) {
    if (4 * (size_ + 1) > 3 * slots_.size()) Resize(slots_.size());
    Slot& slot = SlotFor(key);
    if (slot.used) return {&slot.value, false};
    slot = {key, value, true};
    ++size_;
    return {&slot.value, true};
  }

  const Value* Find(const Key& key) const {
    const Slot& slot = const_cast<FlatMap*>(this)->SlotFor(key);
    return slot.used ? &slot.value : nullptr;
  }

  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    Key key{};
    Value value{};
    bool used = false;
  };

  // The slot holding `key`, or the free slot where it would go.
  Slot& SlotFor(const Key& key) {
    const std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing: the top bits of the product depend on every bit of the hash (the
    // hashes of positions read from floats end in many zero bits).
    std::size_t i = static_cast<std::size_t>((std::uint64_t(Hash{}(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[i].used && !(slots_[i].key == key)) i = (i + 1) & mask;
    return slots_[i];
  }

  // Room for `entries` entries at most three quarters full.
  void Resize(std::size_t entries) {
    std::size_t capacity = 16;
    shift_ = 60;
    while (3 * capacity < 4 * entries + 4) {
      capacity *= 2;
      --shift_;
    }
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& slot : old)
      if (slot.used) SlotFor(slot.key) = slot;
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  int shift_ = 60;  // 64 - log2(capacity)
};

}  // namespace vanta::csg
