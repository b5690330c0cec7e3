// HLSL shaders of the Direct3D 9 era compiled to GLSL 330 core: glslang's HLSL front end makes
// SPIR-V, SPIRV-Cross makes GLSL, and the text is given the engine's stage interface
// (platform/gpu/shader_record.h) so it links with generated fixed-function stages and with
// translated bytecode: input semantics become attributes at the renderer's locations, COLORn /
// TEXCOORDn / FOG travel as v_diffuse, v_specular, v_texCoordN and v_fog, POSITION goes through
// the generated vertex shader's clip-space mapping, PSIZE to gl_PointSize, pixel COLORn /
// SV_TargetN to fragColourN, DEPTH to gl_FragDepth, VPOS to the pixel position with centres at
// integers and VFACE to +1 / -1 by facing.
//
// Globals live in one std140 uniform block per stage (vs_Globals / ps_Globals), whose layout is
// Direct3D's constant-register layout: a global starts at register offset / 16 and a matrix
// takes one 16-byte register per column (HLSL's default column_major) or per row (row_major).
// The table of uniforms says where each is, so an effect layer sets parameters by name.
//
// What the front end does not accept, and an effect layer must cut out first: technique and
// pass blocks, `texture` declarations, sampler_state initialisers (a sampler declared plainly,
// as `sampler2D s;`, is accepted) and asm blocks. Annotations and initial values of globals are
// accepted and dropped: the table carries no default values.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

enum class HlslType : std::uint8_t { Float, Int, Bool, Struct };

struct HlslUniform {
  std::string name;
  std::uint32_t offset = 0;         // bytes into the stage's uniform block
  std::uint32_t size = 0;           // bytes it takes there, all elements
  std::uint32_t registerIndex = 0;  // offset / 16: its first Direct3D constant register
  HlslType type = HlslType::Float;  // bool is a 32-bit 0 / 1
  std::uint32_t rows = 1, columns = 1;  // 1 x n for a vector; HLSL's rows x columns for a matrix
  std::uint32_t elements = 0;           // array length; 0 when not an array
  std::uint32_t arrayStride = 0;        // bytes from one element to the next
  bool columnMajor = false;             // matrices: each register holds one column
};

struct HlslShader {
  // Stage, text, inputs, outputs, samplers (registerIndex: unit) and the block of globals
  // (shader.registerBlock; empty name when the shader has none).
  gpu::TranslatedShader shader;
  std::vector<HlslUniform> uniforms;
};

struct HlslOptions {
  bool flatColours = false;  // v_diffuse and v_specular `flat`, as TranslateOptions
};

// Compiles `source` with entry point `entryPoint` for `profile` (vs_1_1 .. vs_3_0,
// ps_1_1 .. ps_3_0, vs_2_a, ps_2_a, ps_2_b). Fails with the compiler's messages.
gpu::ShaderResult<HlslShader> CompileHlsl(std::string_view source, std::string_view entryPoint,
                                          std::string_view profile, const HlslOptions& options = {});

// Writes the HLSL matrix `values` (rows x columns of `uniform`, row by row) as element
// `element` of `uniform` into its stage's uniform block bytes.
void StoreMatrix(const HlslUniform& uniform, std::uint32_t element, std::span<const float> values,
                 std::span<std::uint8_t> block);

}  // namespace vanta::gfxutil
