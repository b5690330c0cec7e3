// The second half of the HLSL compiler: SPIR-V to GLSL 330 with the engine's stage interface.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfxutil/hlsl_shader.h"

namespace vanta::gfxutil {

gpu::ShaderResult<HlslShader> GlslFromSpirv(const std::vector<std::uint32_t>& spirv, gpu::ShaderStage stage,
                                            const HlslOptions& options);

}  // namespace vanta::gfxutil
