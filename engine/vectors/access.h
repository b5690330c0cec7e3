// Reading values from other modules (cameras, lights, particles and terrain take positions and
// matrices from the store; they write 3-vectors back with SetVector3). A missing or mistyped id
// is reported like any operand, under the accessor's name, and gives zeros.
#pragma once

#include <cstdint>

#include "engine/shared/maths/types.h"

namespace vanta::vectors {

bool GetVector2(std::int32_t id, maths::Vector2& out);
bool GetVector3(std::int32_t id, maths::Vector3& out);
bool GetVector4(std::int32_t id, maths::Vector4& out);
bool GetMatrix(std::int32_t id, maths::Matrix& out);

}  // namespace vanta::vectors
