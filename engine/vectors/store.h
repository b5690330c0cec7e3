// The vector store: 2-, 3- and 4-vectors and matrices under signed 32-bit ids in one shared id
// space. The kind of a value is the alternative its variant holds. Values live from their
// create until their delete or the next create of the same id.
#pragma once

#include <cstdint>
#include <variant>

#include "engine/shared/maths/types.h"

namespace vanta::vectors {

using Value = std::variant<maths::Vector2, maths::Vector3, maths::Vector4, maths::Matrix>;

// Kinds as commands number them.
enum class Kind : std::int32_t { Vector2 = 1, Vector3 = 2, Vector4 = 3, Matrix = 4 };

inline Kind KindOfValue(const Value& value) { return static_cast<Kind>(value.index() + 1); }
template <class T>
inline constexpr Kind KindOf = static_cast<Kind>(Value(T{}).index() + 1);

namespace store {

// Replaces whatever the id holds with a zeroed value of `kind`. Throws std::bad_alloc when
// memory runs out, leaving the old value in place.
void Create(std::int32_t id, Kind kind);
void Delete(std::int32_t id);  // nothing happens when the id is empty
Value* Find(std::int32_t id);  // null when the id is empty
void Clear();

}  // namespace store

}  // namespace vanta::vectors
