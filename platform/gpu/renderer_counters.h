// For tests: how many GL draw calls renderers have issued in this process, so a test can see
// draws being merged.
#pragma once

#include <cstdint>

namespace vanta::gpu {

std::uint64_t DrawCallsIssued();

}  // namespace vanta::gpu
