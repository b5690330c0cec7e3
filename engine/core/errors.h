// The error channel shared by every module: one program-wide pointer to the error slot.
#pragma once

#include <cstdint>

namespace vanta::core {

// What every module's SetErrorHandler does: point RaiseError at the slot.
void SetErrorPointer(std::int32_t* slot);
std::int32_t* ErrorPointer();

}  // namespace vanta::core
