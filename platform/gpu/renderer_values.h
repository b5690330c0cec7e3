// Small readers of state values: floats carried in DWORD states, 0xAARRGGBB colours as floats.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "platform/gpu/device_state.h"

namespace vanta::gpu {

inline float RenderStateFloat(const DeviceState& state, RenderStateType type) {
  return std::bit_cast<float>(state.renderStates[type]);
}

// r, g, b, a in 0..1.
inline std::array<float, 4> ColourOf(std::uint32_t argb) {
  auto channel = [&](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace vanta::gpu
