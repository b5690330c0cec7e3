// Sampler states as GL sampler objects: one object per distinct set of sampler states, bound to
// a texture unit only when the unit holds a different one.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/gpu/device_state.h"

namespace vanta::gpu {

using SamplerStates = std::array<std::uint32_t, ss::Count>;

class SamplerCache {
 public:
  SamplerCache();
  ~SamplerCache();
  SamplerCache(const SamplerCache&) = delete;
  SamplerCache& operator=(const SamplerCache&) = delete;

  void Bind(std::uint32_t unit, const SamplerStates& states);
  void Invalidate() { bound_.fill(0); }

 private:
  std::uint32_t ObjectFor(const SamplerStates& states);

  std::map<SamplerStates, std::uint32_t> objects_;
  std::array<std::uint32_t, MaxSamplers> bound_{};
  bool mirrorOnce_ = false;
  float maxAnisotropy_ = 0;  // 0: no anisotropic filtering
};

}  // namespace vanta::gpu
