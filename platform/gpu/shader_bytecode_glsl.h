// Direct3D 9 shader programs (see shader_bytecode.h) translated to GLSL 330 core that follows
// the engine's stage conventions (shader_record.h), so a translated stage links with a
// generated fixed-function one on the other side.
//
// Registers: temporaries, address, loop and predicate registers are GLSL globals; constant
// registers are `uniform vec4 vs_c[]` / `ivec4 vs_i[]` / `bool vs_b[]` (ps_ for pixel shaders),
// overridden by the program's def constants; samplers are `uniform sampler2D/Cube/3D vs_sN`.
// Pixel shaders 1.x read their texture stages' coordinates, sample stage n with sampler n, and
// take bump-mapping matrices from the FrameValues block the renderer fills from the
// texture-stage states.
//
// Not emulated: the [-1, 1] / [-8, 8] range of pixel shader 1.x arithmetic (only constants
// are clamped to [-1, 1], as Direct3D clamps them), the texture-transform projection flag of
// 1.x `tex`, the alpha loss across 1.4's `phase`, centroid interpolation, and relative
// addressing of constant registers from 2048 up.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/gpu/gpu.h"
#include "platform/gpu/shader_bytecode.h"
#include "platform/gpu/shader_record.h"

namespace vanta::gpu {

struct TranslateOptions {
  // v_diffuse and v_specular as `flat` varyings (flat shading), matching a generated stage
  // made for the same draw.
  bool flatColours = false;
  // The kinds of samplers the program samples without declaring them (pixel shaders 1.x, which
  // sample whatever texture the stage has). Unknown: judged from the instructions (a cube map
  // for the texm3x3 family, a 2D texture otherwise).
  std::array<SamplerKind, MaxSamplers> undeclaredSamplers{};
};

ShaderResult<TranslatedShader> TranslateShader(const ShaderProgram& program,
                                               const TranslateOptions& options = {});
// Reads and translates a token stream.
ShaderResult<TranslatedShader> TranslateShaderBytecode(std::span<const std::uint8_t> bytes,
                                                       const TranslateOptions& options = {});

}  // namespace vanta::gpu
