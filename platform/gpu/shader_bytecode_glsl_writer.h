// The bytecode translator's working state, shared by its source files:
//  - shader_bytecode_glsl.cpp: declarations, functions and flow structure, the stage interface
//    and the finished text and record;
//  - shader_bytecode_glsl_operands.cpp: register, source and destination expressions;
//  - shader_bytecode_glsl_ops.cpp: arithmetic and flow-control instructions;
//  - shader_bytecode_glsl_texture.cpp: texture instructions.
// Every GLSL fragment is made while the instructions are walked, and the walk notes which
// registers, inputs, outputs and helpers the text then has to declare.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/shader_bytecode_glsl.h"

namespace vanta::gpu {

// ".yzxw" for a swizzle byte; "" for the identity.
std::string SwizzleSuffix(std::uint8_t swizzle);
// ".xz" for a write mask.
std::string MaskSuffix(std::uint8_t mask);

class ShaderGlslWriter {
 public:
  ShaderGlslWriter(const ShaderProgram& program, const TranslateOptions& options);
  ShaderResult<TranslatedShader> Translate();

 private:
  enum class ValueKind { Float4, Float1, Int4, Bool4 };
  struct Target {
    std::string name;
    ValueKind kind = ValueKind::Float4;
  };
  // A dcl of an input or (vertex shader 3.0) output register.
  struct IoDeclaration {
    std::uint32_t number = 0;
    std::uint8_t mask = 0xF, usage = 0, usageIndex = 0;
  };
  enum class Block { If, Else, Loop, Rep };
  struct OpenBlock {
    Block kind;
    std::string name;  // a loop's control variables
  };

  // shader_bytecode_glsl.cpp
  void CollectDeclarations();
  void Declare(const Instruction& in);
  void Define(const Instruction& in);
  void EmitFunctions();
  void EmitGroup(std::span<const Instruction> group);
  void CheckCalls();
  // The whole text; fills the record's inputs and outputs on the way.
  std::string Text(TranslatedShader& shader);
  // Interface declarations; statements before and after the program's own in main().
  struct Interface {
    std::string declarations, prologue, epilogue;
  };
  Interface VertexInputs(TranslatedShader& shader);
  Interface VertexOutputs(TranslatedShader& shader);
  Interface PixelInputs(TranslatedShader& shader);
  Interface PixelOutputs(TranslatedShader& shader);
  std::string UniformDeclarations();
  std::string GlobalDeclarations();
  std::string HelperFunctions();
  void FillRecord(TranslatedShader& shader);

  // shader_bytecode_glsl_operands.cpp
  std::string RelativeIndex(const RelativeAddress& address, std::uint32_t number);
  std::string Register(RegisterType type, std::uint32_t number, bool relative,
                       const RelativeAddress& address);
  std::string FloatConstant(std::uint32_t number, bool relative, const std::string& index);
  std::string Source(const SourceOperand& s);
  std::string Scalar(const SourceOperand& s);  // the component a replicate swizzle selects
  std::string Condition(const SourceOperand& s);  // a bool register or predicate as a bool
  std::string IntConstant(std::uint32_t number);
  std::string TexCoord(std::uint32_t stage);      // texture coordinate set `stage`
  std::optional<Target> DestinationTarget(const DestinationOperand& d);
  // Statements storing the vec4 (or bvec4) variable `value` into the destination, honouring
  // the write mask, result modifiers already applied, and the predicate.
  std::string Store(const Instruction& in, const std::string& value, ValueKind valueKind);

  // shader_bytecode_glsl_ops.cpp
  std::optional<std::string> ArithmeticValue(const Instruction& in);
  bool FlowControl(const Instruction& in);
  std::string Comparison(std::uint8_t control, const std::string& a, const std::string& b,
                         bool componentwise);

  // shader_bytecode_glsl_texture.cpp
  bool IsTextureInstruction(Opcode opcode) const;
  // The value a texture instruction writes, or nothing for the ones that only write state
  // (texkill, the matrix pads, depth replacement: their statements go out directly).
  std::optional<std::string> TextureValue(const Instruction& in);
  std::string Sample(std::uint32_t sampler, SamplerKind inferred, const std::string& coordinate);
  SamplerKind UseSampler(std::uint32_t sampler, SamplerKind inferred);

  void Fail(const std::string& message);
  bool Failed() const { return !error_.empty(); }
  void Line(const std::string& text);
  std::string NewName(const char* stem);

  const ShaderProgram& program_;
  TranslateOptions options_;
  bool vertex_, pixel1x_;
  std::string prefix_;  // "vs_" or "ps_"
  std::string error_;

  std::vector<IoDeclaration> inputs_, outputs_;
  std::map<std::uint32_t, ShaderSampler> samplers_;
  std::map<std::uint32_t, DefinedConstant> floatDefs_, intDefs_, boolDefs_;

  std::uint32_t temps_ = 0, floats_ = 0, ints_ = 0, bools_ = 0;  // counts used
  bool relativeFloats_ = false;
  std::bitset<16> inputsRead_;  // vertex 1.x without dcl: v# read
  std::bitset<MaxTextureStages> texCoords_, textureRegisters_, pads_;
  std::bitset<2> colourInputs_;
  std::bitset<16> legacyOutputs_;  // vertex 1.x/2.x: oPos oFog oPts oD0 oD1 oT0..7 written
  std::bitset<4> colourOutputs_;
  bool depth_ = false, address_ = false, loop_ = false, predicate_ = false;
  bool position_ = false, face_ = false, frameValuesBlock_ = false;
  std::set<std::string> helpers_;

  struct Function {
    std::string name, body;
    std::set<std::uint32_t> calls;
  };
  std::vector<Function> functions_;
  std::map<std::uint32_t, std::size_t> labels_;  // label number -> function index
  std::vector<OpenBlock> blocks_;
  std::string body_;
  int names_ = 0;
};

}  // namespace vanta::gpu
