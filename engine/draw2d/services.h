// What the 2D drawing module offers other engine modules: reading and writing one pixel of 2 or 4
// bytes in surface memory (the layout every 16- and 32-bit format shares: a little-endian word).
#pragma once

#include <cstdint>

namespace vanta::draw2d {

// The pixel of `bytes` bytes (2 or 4; others read 0 and write nothing) at `at`.
std::uint32_t LoadPixel(const std::uint8_t* at, int bytes);
void StorePixel(std::uint8_t* at, int bytes, std::uint32_t pixel);

}  // namespace vanta::draw2d
