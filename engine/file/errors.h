// The file module's runtime error numbers.
#pragma once

namespace vanta::file::error {

inline constexpr int NoSuchFile = 105;
inline constexpr int SearchEnded = 8002;
inline constexpr int CannotChangeFolder = 8003;
inline constexpr int NumberOpen = 8203;
inline constexpr int NumberNotOpen = 8204;
inline constexpr int CannotRead = 8211;
inline constexpr int CannotWrite = 8212;
inline constexpr int NumberOutOfRange = 8213;

}  // namespace vanta::file::error
