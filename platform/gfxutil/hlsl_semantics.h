// HLSL semantics of the Direct3D 9 era (and their SV_ spellings) read as what the engine's stage
// interface carries: a declaration usage with its index, or one of the pixel stage's special
// values and outputs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

struct HlslSemantic {
  enum class Kind : std::uint8_t {
    Usage,          // usage / index
    PixelPosition,  // VPOS: pixel coordinates, centres at integers
    FragCoord,      // SV_Position read by a pixel shader: centres at .5
    Face,           // VFACE / SV_IsFrontFace
    Target,         // pixel COLORn / SV_TargetN: index
    Depth,          // pixel DEPTH / SV_Depth
  };
  Kind kind = Kind::Usage;
  std::uint8_t usage = 0, index = 0;
};

// What `text` ("TEXCOORD3", "color", "SV_Target1" ...) names on a stage's input or output side;
// nothing for a semantic without a Direct3D 9 meaning there.
std::optional<HlslSemantic> ParseSemantic(std::string_view text, gpu::ShaderStage stage, bool output);

}  // namespace vanta::gfxutil
