// Texts handed to the program: zero-terminated copies made through the core's allocator.
#pragma once

#include <cstddef>

namespace vanta::arrays {

// A new text holding `length` bytes of `bytes` and a terminating zero; null when memory runs out.
char* NewText(const char* bytes, std::size_t length);
char* NewText(const char* text);  // a copy of a zero-terminated text; null reads as ""

}  // namespace vanta::arrays
