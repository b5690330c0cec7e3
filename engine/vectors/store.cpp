// The id-keyed table of values.
#include "engine/vectors/store.h"

#include <unordered_map>

namespace vanta::vectors::store {

namespace {

std::unordered_map<std::int32_t, Value>& Values() {
  static auto& values = *new std::unordered_map<std::int32_t, Value>;
  return values;
}

Value ZeroOf(Kind kind) {
  switch (kind) {
    case Kind::Vector2:
      return maths::Vector2{};
    case Kind::Vector3:
      return maths::Vector3{};
    case Kind::Vector4:
      return maths::Vector4{};
    case Kind::Matrix:
      break;
  }
  return maths::Matrix{};
}

}  // namespace

void Create(std::int32_t id, Kind kind) {
  // An existing id keeps its node, so replacing a value never allocates.
  Values().insert_or_assign(id, ZeroOf(kind));
}

void Delete(std::int32_t id) { Values().erase(id); }

Value* Find(std::int32_t id) {
  auto found = Values().find(id);
  return found == Values().end() ? nullptr : &found->second;
}

void Clear() { Values().clear(); }

}  // namespace vanta::vectors::store
