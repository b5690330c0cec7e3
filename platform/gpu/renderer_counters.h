// For tests: the GL work renderers have done in this process, so a test can see draws being
// merged and a draw costing only what its state changes need.
#pragma once

#include <cstdint>

namespace vanta::gpu {

struct RendererWork {
  std::uint64_t draws = 0;             // GL draw calls
  std::uint64_t programChanges = 0;    // glUseProgram
  std::uint64_t uniformWrites = 0;     // uniform blocks written
  std::uint64_t rasterUpdates = 0;     // times the fixed GL state was brought up to date
  std::uint64_t textureBindings = 0;   // times the sampled textures were bound
};

const RendererWork& WorkDone();
inline std::uint64_t DrawCallsIssued() { return WorkDone().draws; }

}  // namespace vanta::gpu
