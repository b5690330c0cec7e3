// Calling a function found in a loaded library with pointer-sized integer arguments.
#pragma once

#include <cstdint>

namespace vanta::sys {

inline constexpr int MostForeignArguments = 10;

// Calls `function` as a C function taking `count` (0 ... 10) integer or pointer arguments and
// returning an integer; answers its result. Floating-point parameters are not supported: the
// platform's calling convention passes them apart from integers.
std::intptr_t CallForeign(void* function, const std::intptr_t* arguments, int count);

}  // namespace vanta::sys
