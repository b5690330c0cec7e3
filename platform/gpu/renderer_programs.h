// Generated programs, compiled and linked once per program key and kept for the renderer's
// life. Attributes are bound to renderer_layout.h's locations, samplers to the unit of their
// stage, and the uniform blocks to their binding points. With VANTA_GLSL_DUMP set to a folder,
// each program's shaders are also written there once, named by a hash of the key.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/gpu/shader_generator.h"

namespace vanta::gpu {

class ProgramCache {
 public:
  ProgramCache() = default;
  ~ProgramCache();
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  // The GL program for a key; 0 when it does not compile or link (the log goes to stderr).
  std::uint32_t ProgramFor(const ProgramKey& key);

 private:
  std::unordered_map<ProgramKey, std::uint32_t, ProgramKeyHash> programs_;
  const ProgramKey* lastKey_ = nullptr;
  std::uint32_t lastProgram_ = 0;
};

}  // namespace vanta::gpu
