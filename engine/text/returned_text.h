// Texts the string commands hand back: made through the core's allocator before the program's
// previous text is freed (the previous text is often an operand), with runtime error 101 when
// no memory is given.
#pragma once

#include <string_view>

namespace vanta::text {

inline constexpr int NoMemoryError = 101;

char* ReturnText(char* previous, std::string_view text);

}  // namespace vanta::text
