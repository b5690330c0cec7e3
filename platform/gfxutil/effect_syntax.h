// The front end of effect files: HLSL source with parameters (globals carrying semantics,
// annotations and default values), textures, samplers with their states, and techniques made of
// passes that assign device states and compile shader functions.
//
// Reading a file gives its description and the plain HLSL the shader compiler takes: the effect
// syntax the compiler does not know is cut out (techniques, texture, string and shader variables,
// sampler_state blocks, annotations, semantics and initial values of parameters) and replaced by
// blanks, so every line keeps its number and the compiler's messages point into the file. A
// plain `sampler` becomes the typed sampler its texture or its use asks for.
//
// Nothing is evaluated here: state values are kept as written, defaults as the numbers of their
// initialiser. Errors come back as lines "(line,column): error: message".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

// `name = value` inside < >: a string, or numbers (a scalar, a vector or a list).
struct EffectAnnotation {
  std::string type, name;
  std::string text;           // string annotations
  std::vector<float> numbers;  // other annotations
};

enum class EffectParameterKind : std::uint8_t { Numeric, Texture, Sampler, String, Shader };

struct EffectParameter {
  std::string name, typeName, semantic;
  EffectParameterKind kind = EffectParameterKind::Numeric;
  std::uint32_t rows = 1, columns = 1, elements = 0;  // numeric: HLSL's rows x columns; arrays
  std::vector<EffectAnnotation> annotations;
  std::vector<float> defaults;  // numbers of the initialiser, in order; empty when none
  std::string text;             // a string parameter's value
  std::uint32_t line = 0;
};

// `Name[index] = value;` in a pass or a sampler_state block, value as written ("<tex>" for a
// reference, "compile vs_2_0 Main()" for a compiled shader, "asm{...}" with its text).
struct EffectState {
  std::string name;
  std::int32_t index = -1;  // -1: none written
  std::string value;
  std::uint32_t line = 0;
};

// A sampler parameter's sampler_state block.
struct EffectSampler {
  std::string name;
  gpu::SamplerKind kind = gpu::SamplerKind::Flat;
  std::vector<EffectState> states;
};

struct EffectPass {
  std::string name;
  std::vector<EffectAnnotation> annotations;
  std::vector<EffectState> states;
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectAnnotation> annotations;
  std::vector<EffectPass> passes;
};

// A function of the source as a `compile` statement calls it: arguments written there go to its
// `uniform` parameters in order.
struct EffectFunction {
  struct Parameter {
    std::string text, name;  // the declaration as written; the name it declares
    bool uniform = false;
  };
  std::string name, returnType;
  std::string semantic;  // of the return value; empty when none
  std::vector<Parameter> parameters;
};

struct EffectSyntax {
  std::string hlsl;  // the source with the effect syntax blanked out
  std::vector<EffectParameter> parameters;
  std::vector<EffectFunction> functions;
  std::vector<EffectSampler> samplers;
  std::vector<EffectTechnique> techniques;
};

// Reads an effect file's text. Fails with one error line for the first fault.
gpu::ShaderResult<EffectSyntax> ReadEffectSyntax(std::string_view text);

// The parameter named `name`, or null.
const EffectParameter* FindParameter(const EffectSyntax& effect, std::string_view name);

}  // namespace vanta::gfxutil
