// Shader assembly text (vs_1_1 ... vs_3_0, ps_1_1 ... ps_3_0) assembled into Direct3D 9 shader
// bytecode by MojoShader's assembler, for the device's CreateVertexShader / CreatePixelShader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

// The token stream of `source`; fails with the assembler's messages, one line each, as
// "(line): error: message".
gpu::ShaderResult<std::vector<std::uint8_t>> AssembleShader(std::string_view source);

}  // namespace vanta::gfxutil
