// Accessors for other modules.
#include "engine/vectors/access.h"

#include "engine/vectors/command_forms.h"

namespace vanta::vectors {

namespace {

template <class T>
bool Get(const char* accessor, std::int32_t id, T& out) {
  const T* value = One<T>(accessor, id);
  out = value ? *value : T{};
  return value != nullptr;
}

}  // namespace

bool GetVector2(std::int32_t id, maths::Vector2& out) { return Get("GetVector2", id, out); }
bool GetVector3(std::int32_t id, maths::Vector3& out) { return Get("GetVector3", id, out); }
bool GetVector4(std::int32_t id, maths::Vector4& out) { return Get("GetVector4", id, out); }
bool GetMatrix(std::int32_t id, maths::Matrix& out) { return Get("GetMatrix", id, out); }

}  // namespace vanta::vectors
