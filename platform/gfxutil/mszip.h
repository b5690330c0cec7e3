// MSZIP data, as compressed X files hold it after their header: a 32-bit total size, then blocks
// of a 16-bit inflated size, a 16-bit compressed size and "CK" followed by raw deflate data, each
// block inflated with the previous block's output as its dictionary (zlib).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vanta::gfxutil {

// False for broken data or when the blocks would give more than `limit` bytes.
bool InflateMszip(std::span<const std::uint8_t> data, std::size_t limit,
                  std::vector<std::uint8_t>& out);

}  // namespace vanta::gfxutil
