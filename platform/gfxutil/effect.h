// An effect made from an effect file's text on a device: its parameters with their current
// values, its techniques with every pass compiled into device shader objects, and the pass
// operations a renderer brackets its draws with.
//
// Parameters are set by index (ParameterIndex finds one by name); values are floats, read as
// ints or bools where the shader declares them so. Matrices are given row by row as HLSL writes
// them (`mul(position, World)` takes the engine's row-vector matrices as they are). Each pass
// keeps the uniform tables of its two stages; BeginPass writes every parameter into the
// constant registers its stages read, sets the shaders, the pass's states and each sampler's
// texture and states.
//
// Begin records the device's state in a state block and End puts it back, so whatever a pass
// sets is gone after the effect. Everything runs on the device's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfxutil/effect_include.h"
#include "platform/gfxutil/effect_syntax.h"
#include "platform/gfxutil/hlsl_shader.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

struct CompiledStage;
struct CompiledPass;

// Parameter classes and types by their published codes, for parameter lists.
namespace effectclass {
inline constexpr int Scalar = 0, Vector = 1, MatrixRows = 2, MatrixColumns = 3, Object = 4, Struct = 5;
}
namespace effecttype {
inline constexpr int Void = 0, Bool = 1, Int = 2, Float = 3, String = 4, Texture = 5, Texture2D = 7,
                     Texture3D = 8, TextureCube = 9, Sampler = 10, Sampler2D = 12, Sampler3D = 13,
                     SamplerCube = 14, PixelShader = 15, VertexShader = 16;
}

class Effect {
 public:
  // Reads and compiles `text`, the file at `path` (empty for none), its includes opened through
  // `open` (see effect_include.h); fails with every error line (see effect_syntax.h), lines of
  // included files named after them, and makes nothing on the device then.
  static gpu::ShaderResult<std::unique_ptr<Effect>> Create(gpu::Device& device, std::string_view text,
                                                           std::string_view path = {},
                                                           const IncludeOpener& open = {});
  ~Effect();
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  const EffectSyntax& Syntax() const { return syntax_; }
  // The text with its includes expanded: it makes the same effect again with no files.
  const std::string& Source() const { return source_; }
  int ParameterIndex(std::string_view name) const;  // -1 when there is none
  int ParameterClass(int index) const;
  int ParameterType(int index) const;

  // Values from the first element on; fewer values leave the rest, extra ones are dropped.
  // False for an index without values (textures, samplers, strings).
  bool SetValues(int index, std::span<const float> values);
  // A 4 x 4 row-vector matrix into element `element`, cut to the parameter's rows x columns.
  bool SetMatrix(int index, const gpu::Matrix& matrix, std::uint32_t element = 0);
  std::span<const float> Values(int index) const;
  // The texture a texture parameter shows (the effect takes its own reference); null clears.
  bool SetTexture(int index, gpu::BaseTexture* texture);
  // Textures of the mesh about to be drawn, given in order to the texture parameters that have
  // none of their own (the rest show nothing). Borrowed: they must outlive the passes drawn.
  void SetMeshTextures(std::span<gpu::BaseTexture* const> textures);

  int TechniqueCount() const { return static_cast<int>(syntax_.techniques.size()); }
  int Technique() const { return technique_; }
  bool SetTechnique(std::string_view name);  // false (and no change) when none has the name

  int Begin();  // the current technique's pass count; records the device's state
  bool BeginPass(int pass);
  void End();  // puts back the state Begin recorded

 private:
  Effect(gpu::Device& device, std::string source, EffectSyntax syntax);
  std::string Compile();
  void WriteConstants(const CompiledStage& stage, gpu::ShaderStage kind);
  void BindSamplers(const CompiledStage& stage);
  gpu::BaseTexture* TextureOf(int index) const;  // its own texture, else the mesh's

  gpu::Device& device_;
  std::string source_;
  EffectSyntax syntax_;
  std::vector<std::vector<float>> values_;
  std::vector<gpu::BaseTexture*> textures_;      // per parameter
  std::vector<gpu::BaseTexture*> meshTextures_;  // per parameter, borrowed
  std::vector<std::vector<CompiledPass>> passes_;    // per technique
  int technique_ = 0;
  gpu::StateBlock* saved_ = nullptr;
};

}  // namespace vanta::gfxutil
