// Bounds every model reader keeps to, so a hostile file cannot make it allocate without end.
#pragma once

#include <cstddef>

namespace vanta::convert {

// Vertex bytes one model may make, morph frames included (a real animated character needs a
// few tens of megabytes; a file asking for more is refused).
inline constexpr std::size_t kMaxModelVertexBytes = std::size_t{512} << 20;

}  // namespace vanta::convert
