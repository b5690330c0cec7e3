// Conversion between the engine's single-byte texts (Windows-1252) and the UTF-8 that SDL speaks.
#pragma once

#include <string>
#include <string_view>

namespace vanta::win {

// Characters with no Windows-1252 byte, and malformed UTF-8, are dropped.
std::string Utf8ToWindows1252(std::string_view utf8);
// Bytes with no character in Windows-1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace vanta::win
