// Compiling the passes of an effect: each `VertexShader` / `PixelShader` assignment compiled
// once (HLSL through CompileHlsl, with the arguments of `compile` passed through effect_entry.h;
// asm blocks through the assembler) into a device shader object with the table that says which
// parameter each of its registers holds; every other state read into the device's codes.
// Errors are collected line by line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfxutil/effect_states.h"
#include "platform/gfxutil/effect_syntax.h"
#include "platform/gfxutil/hlsl_shader.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

struct PassState {
  EffectStateTarget target;
  std::int32_t index = -1;
  std::uint32_t value = 0;
  int parameter = -1;  // >= 0: the value (or texture) is this parameter's, read when applied
};

// A sampler a compiled stage reads: its unit, the texture parameter and states of its
// sampler_state block.
struct StageSampler {
  std::uint32_t unit = 0;
  int texture = -1;
  std::vector<PassState> states;
};

struct CompiledStage {
  CompiledStage() = default;
  CompiledStage(const CompiledStage&) = delete;
  CompiledStage& operator=(const CompiledStage&) = delete;
  ~CompiledStage();

  gpu::VertexShader* vertexShader = nullptr;
  gpu::PixelShader* pixelShader = nullptr;
  std::vector<HlslUniform> uniforms;
  std::vector<int> parameterOf;     // per uniform: the parameter index, -1 for none
  std::uint32_t registerCount = 0;  // float registers the uniforms take
  std::vector<StageSampler> samplers;
};

struct CompiledPass {
  std::shared_ptr<const CompiledStage> vertex, pixel;  // null: the generated stage
  std::vector<PassState> states;
};

class EffectCompiler {
 public:
  EffectCompiler(gpu::Device& device, const EffectSyntax& syntax) : device_(device), syntax_(syntax) {}
  CompiledPass CompilePass(const EffectPass& pass);
  const std::string& Errors() const { return errors_; }

 private:
  std::shared_ptr<const CompiledStage> CompileShader(const EffectState& state, gpu::ShaderStage stage);
  std::shared_ptr<CompiledStage> FromHlsl(const EffectState& state, std::string_view profile,
                                          std::string_view entry, std::string_view source, gpu::ShaderStage stage);
  std::shared_ptr<CompiledStage> FromAssembly(const EffectState& state, std::string_view source,
                                              gpu::ShaderStage stage);
  bool MakeShader(CompiledStage& compiled, const EffectState& state, gpu::ShaderStage stage,
                  const gpu::TranslatedShader* translated, const std::vector<std::uint8_t>* bytecode);
  std::vector<PassState> SamplerStates(const EffectSampler& sampler, int& texture);
  bool ReadState(const EffectState& state, PassState& out);
  int ParameterNamed(std::string_view reference) const;
  void Error(std::uint32_t line, std::string_view message);
  void CompilerErrors(std::uint32_t line, std::string_view log);

  gpu::Device& device_;
  const EffectSyntax& syntax_;
  std::map<std::string, std::shared_ptr<const CompiledStage>> compiled_;
  std::string errors_;
};

}  // namespace vanta::gfxutil
