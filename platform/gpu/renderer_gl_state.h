// The fixed GL state a draw needs (viewport, scissor, blend, depth, stencil, cull, fill, colour
// mask, depth bias, dither, user clip planes), translated from the device state, and a cache that changes GL only
// where that state differs from what GL has.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gpu/renderer.h"

namespace vanta::gpu {

struct RasterState {
  struct Viewport {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
    bool operator==(const Viewport&) const = default;
  } viewport;
  struct Scissor {
    bool enabled = false;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Scissor&) const = default;
  } scissor;
  struct Blend {
    bool enabled = false;
    std::uint32_t source = 0, destination = 0, sourceAlpha = 0, destinationAlpha = 0;
    std::uint32_t equation = 0, equationAlpha = 0;
    std::uint32_t factor = 0;  // the blend factor colour, 0xAARRGGBB
    bool operator==(const Blend&) const = default;
  } blend;
  struct Depth {
    bool test = false, write = false;
    std::uint32_t function = 0;
    bool operator==(const Depth&) const = default;
  } depth;
  struct StencilFace {
    std::uint32_t function = 0, fail = 0, depthFail = 0, pass = 0;
    bool operator==(const StencilFace&) const = default;
  };
  struct Stencil {
    bool test = false;
    StencilFace front, back;
    std::int32_t reference = 0;
    std::uint32_t readMask = 0, writeMask = 0;
    bool operator==(const Stencil&) const = default;
  } stencil;
  struct Cull {
    bool enabled = false;
    std::uint32_t face = 0;
    bool operator==(const Cull&) const = default;
  } cull;
  std::uint32_t polygonMode = 0;
  std::uint32_t colourMask = 0xF;  // bits: 1 red, 2 green, 4 blue, 8 alpha
  struct DepthBias {
    bool enabled = false;
    float slopeScale = 0, units = 0;
    bool operator==(const DepthBias&) const = default;
  } depthBias;
  bool dither = false;
  std::uint32_t clipPlanes = 0;  // bit n: GL_CLIP_DISTANCEn
};

RasterState RasterStateFor(const DeviceState& state, const TargetInfo& target);

class GlStateCache {
 public:
  void Apply(const RasterState& wanted);
  void Invalidate() { current_.reset(); }

 private:
  std::optional<RasterState> current_;
};

}  // namespace vanta::gpu
