// The bytecode translator's structure (see shader_bytecode_glsl.h): declarations, the program
// as GLSL functions (the main program, then one function per label), the stage interface and
// the record.
#include "platform/gpu/shader_bytecode_glsl.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <functional>

#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/shader_bytecode_glsl_writer.h"
#include "platform/gpu/shader_interface.h"

namespace vanta::gpu {
namespace {

// A float as a GLSL literal that reads back to the same value; bit patterns for the others.
std::string FloatLiteral(std::uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) return "uintBitsToFloat(" + std::to_string(bits) + "u)";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string s(text, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string Vec4Literal(const char* type, const std::array<std::string, 4>& parts) {
  return std::string(type) + "(" + parts[0] + ", " + parts[1] + ", " + parts[2] + ", " + parts[3] + ")";
}

// Vertex shaders 1.x without dcl tokens read v# as the fixed register mapping of their time:
// v0 position ... v7-v14 texture coordinates 0-7, v15 a second position; it matches the
// attribute locations.
UsagePair LegacyInputUsage(std::uint32_t reg) {
  static constexpr UsagePair kPairs[] = {
      {declusage::Position, 0}, {declusage::BlendWeight, 0}, {declusage::BlendIndices, 0},
      {declusage::Normal, 0}, {declusage::PSize, 0}, {declusage::Color, 0}, {declusage::Color, 1}};
  if (reg < std::size(kPairs)) return kPairs[reg];
  if (reg < 15) return {declusage::TexCoord, static_cast<std::uint8_t>(reg - 7)};
  return {declusage::Position, 1};
}

std::uint32_t FloatRegisterLimit(const ShaderProgram& p) {
  if (p.stage == ShaderStage::Vertex) return 256;
  return p.major >= 3 ? 224 : (p.major == 2 ? 32 : 8);
}

std::string FirstComponents(int count) { return std::string(".xyzw").substr(0, static_cast<std::size_t>(count) + 1); }

std::string SamplerType(SamplerKind kind) {
  switch (kind) {
    case SamplerKind::Cube: return "samplerCube";
    case SamplerKind::Volume: return "sampler3D";
    default: return "sampler2D";
  }
}

}  // namespace

ShaderGlslWriter::ShaderGlslWriter(const ShaderProgram& program, const TranslateOptions& options)
    : program_(program),
      options_(options),
      vertex_(program.stage == ShaderStage::Vertex),
      pixel1x_(!vertex_ && program.major < 2),
      prefix_(vertex_ ? "vs_" : "ps_") {}

void ShaderGlslWriter::Fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

void ShaderGlslWriter::Line(const std::string& text) {
  body_ += std::string(2 * (blocks_.size() + 1), ' ') + text + "\n";
}

std::string ShaderGlslWriter::NewName(const char* stem) { return stem + std::to_string(++names_); }

ShaderResult<TranslatedShader> ShaderGlslWriter::Translate() {
  CollectDeclarations();
  if (!Failed()) EmitFunctions();
  if (!Failed()) CheckCalls();
  TranslatedShader shader;
  if (!Failed()) shader.glsl = Text(shader);
  if (Failed()) return ShaderResult<TranslatedShader>::Failure(error_);
  FillRecord(shader);
  return shader;
}

void ShaderGlslWriter::CollectDeclarations() {
  for (const Instruction& in : program_.instructions) {
    if (in.opcode == Opcode::Dcl) Declare(in);
    if (in.opcode == Opcode::Def || in.opcode == Opcode::DefI || in.opcode == Opcode::DefB) Define(in);
  }
}

void ShaderGlslWriter::Declare(const Instruction& in) {
  const DestinationOperand& d = in.destination;
  switch (d.type) {
    case RegisterType::Sampler:
      if (!samplers_.emplace(d.number, ShaderSampler{d.number, in.samplerKind, true, prefix_ + "s" + std::to_string(d.number)}).second) {
        Fail("sampler s" + std::to_string(d.number) + " is declared twice");
      }
      return;
    case RegisterType::Input:
      // Pixel shaders 2.x read colour registers straight from their varyings.
      if (vertex_ || program_.major >= 3) inputs_.push_back({d.number, d.writeMask, in.usage, in.usageIndex});
      return;
    case RegisterType::Output:
      if (vertex_ && program_.major >= 3) {
        outputs_.push_back({d.number, d.writeMask, in.usage, in.usageIndex});
        return;
      }
      break;
    case RegisterType::Texture: case RegisterType::Misc:
      if (!vertex_) return;  // t# of 2.x and vPos/vFace need no more than their use
      break;
    default: break;
  }
  Fail("dcl of a register that cannot be declared");
}

void ShaderGlslWriter::Define(const Instruction& in) {
  const std::uint32_t n = in.destination.number;
  DefinedConstant c;
  c.registerIndex = n;
  if (in.opcode == Opcode::Def && in.destination.type == RegisterType::Const) {
    for (int i = 0; i < 4; ++i) c.floats[i] = std::bit_cast<float>(in.literal[i]);
    floatDefs_[n] = c;
  } else if (in.opcode == Opcode::DefI && in.destination.type == RegisterType::ConstInt) {
    c.kind = DefinedConstant::Kind::Int;
    for (int i = 0; i < 4; ++i) c.ints[i] = static_cast<std::int32_t>(in.literal[i]);
    intDefs_[n] = c;
  } else if (in.opcode == Opcode::DefB && in.destination.type == RegisterType::ConstBool) {
    c.kind = DefinedConstant::Kind::Bool;
    c.ints[0] = in.literal[0] != 0;
    boolDefs_[n] = c;
  } else {
    Fail(std::string(OpcodeName(in.opcode)) + " of a register of the wrong kind");
  }
}

void ShaderGlslWriter::EmitFunctions() {
  const std::vector<Instruction>& list = program_.instructions;
  functions_.push_back({"shader_main", "", {}});
  bool closed = false;  // the current function ended with ret; only a label may follow
  const auto finish = [&] {
    if (!blocks_.empty()) Fail("a block is not closed before the end of its function");
    functions_.back().body = std::move(body_);
    body_.clear();
  };
  for (std::size_t i = 0; i < list.size() && !Failed();) {
    const Instruction& in = list[i];
    std::size_t end = i + 1;
    while (end < list.size() && list[end].coissue) ++end;
    if (in.opcode == Opcode::Label) {
      if (!closed) finish();
      const SourceOperand& label = in.sources[0];
      if (label.type != RegisterType::Label || labels_.count(label.number)) {
        Fail("label l" + std::to_string(label.number) + " is not a new label");
      }
      labels_[label.number] = functions_.size();
      functions_.push_back({"label" + std::to_string(label.number), "", {}});
      closed = false;
    } else if (in.opcode == Opcode::Ret) {
      if (closed) Fail("ret outside a function");
      if (blocks_.empty()) {
        finish();
        closed = true;
      } else {
        Line("return;");
      }
    } else if (closed) {
      const bool declaration = in.opcode == Opcode::Dcl || in.opcode == Opcode::Def ||
                               in.opcode == Opcode::DefI || in.opcode == Opcode::DefB || in.opcode == Opcode::Nop;
      if (!declaration) Fail("instructions after ret outside a subroutine");
    } else {
      EmitGroup(std::span(list).subspan(i, end - i));
    }
    i = end;
  }
  if (!closed) finish();
}

void ShaderGlslWriter::EmitGroup(std::span<const Instruction> group) {
  // Co-issued instructions read their sources before any of them writes.
  std::string compute, store;
  for (const Instruction& in : group) {
    switch (in.opcode) {
      case Opcode::Nop: case Opcode::Phase: case Opcode::Dcl: case Opcode::Def: case Opcode::DefI:
      case Opcode::DefB:
        continue;
      default: break;
    }
    if (FlowControl(in)) continue;
    std::optional<std::string> value;
    ValueKind kind = ValueKind::Float4;
    if (in.opcode == Opcode::SetP) {
      value = Comparison(in.control, Source(in.sources[0]), Source(in.sources[1]), true);
      kind = ValueKind::Bool4;
    } else if (IsTextureInstruction(in.opcode)) {
      value = TextureValue(in);
      if (!value) continue;  // it wrote its statements itself
    } else {
      value = ArithmeticValue(in);
      if (!value) {
        Fail(std::string("instruction ") + OpcodeName(in.opcode) + " is not translated");
        return;
      }
    }
    const std::string name = NewName("res");
    compute += (kind == ValueKind::Bool4 ? "bvec4 " : "vec4 ") + name + " = " + *value + ";";
    if (const int shift = in.destination.shift) {
      compute += " " + name + " *= " + FloatLiteral(std::bit_cast<std::uint32_t>(std::ldexp(1.0f, shift))) + ";";
    }
    if (in.destination.saturate) compute += " " + name + " = clamp(" + name + ", 0.0, 1.0);";
    store += " " + Store(in, name, kind);
  }
  if (!compute.empty()) Line("{ " + compute + store + " }");
}

void ShaderGlslWriter::CheckCalls() {
  for (const Function& f : functions_) {
    for (std::uint32_t label : f.calls) {
      if (!labels_.count(label)) Fail("call of label l" + std::to_string(label) + ", which is not defined");
    }
  }
  if (Failed()) return;
  // GLSL has no recursion, nor has Direct3D: refuse a cycle of calls.
  std::vector<int> state(functions_.size(), 0);  // 0 unvisited, 1 on the path, 2 done
  std::function<bool(std::size_t)> acyclic = [&](std::size_t f) {
    if (state[f] == 1) return false;
    if (state[f] == 2) return true;
    state[f] = 1;
    for (std::uint32_t label : functions_[f].calls) {
      if (!acyclic(labels_[label])) return false;
    }
    state[f] = 2;
    return true;
  };
  for (std::size_t f = 0; f < functions_.size(); ++f) {
    if (!acyclic(f)) return Fail("subroutines call each other in a cycle");
  }
}

ShaderGlslWriter::Interface ShaderGlslWriter::VertexInputs(TranslatedShader& shader) {
  Interface io;
  std::vector<UsagePair> pairs;
  std::vector<IoDeclaration> declarations = inputs_;
  if (declarations.empty() && program_.major < 2) {
    for (std::uint32_t reg = 0; reg < inputsRead_.size(); ++reg) {
      if (!inputsRead_.test(reg)) continue;
      const UsagePair pair = LegacyInputUsage(reg);
      declarations.push_back({reg, 0xF, pair.first, pair.second});
    }
  }
  std::bitset<16> declared;
  for (const IoDeclaration& d : declarations) {
    pairs.push_back({d.usage, d.usageIndex});
    declared.set(d.number);
  }
  if ((inputsRead_ & ~declared).any()) Fail("an input register is read but not declared");
  auto bound = BindVertexInputs(pairs);
  if (!bound) {
    Fail(bound.error());
    return io;
  }
  shader.inputs = std::move(bound).value();
  io.declarations = VertexInputDeclarations(shader.inputs);
  for (std::size_t i = 0; i < declarations.size(); ++i) {
    const std::string mask = MaskSuffix(declarations[i].mask ? declarations[i].mask : 0xF);
    io.prologue += "  v[" + std::to_string(declarations[i].number) + "]" + mask + " = " + shader.inputs[i].name + mask + ";\n";
  }
  return io;
}

ShaderGlslWriter::Interface ShaderGlslWriter::VertexOutputs(TranslatedShader& shader) {
  Interface io;
  VertexVaryings varyings;
  std::string position, pointSize;
  if (program_.major < 3) {
    position = "oPos";
    if (legacyOutputs_.test(2)) pointSize = "oPts";
    // The standard varyings in order, with the registers (and written bits) that feed them.
    const char* const sources[] = {"oD0", "oD1", "oT0", "oT1", "oT2", "oT3", "oT4", "oT5", "oT6", "oT7", "oFog"};
    const int bits[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
    const std::vector<Varying> standard = StandardVaryings();
    for (std::size_t i = 0; i < standard.size(); ++i) {
      io.epilogue += "  " + standard[i].name + " = " + sources[i] + ";\n";
      if (legacyOutputs_.test(static_cast<std::size_t>(bits[i]))) varyings.Write(standard[i]);
    }
  } else {
    io.epilogue += varyings.Defaults();
    for (const IoDeclaration& d : outputs_) {
      const std::uint8_t mask = d.mask ? d.mask : 0xF;
      const std::string reg = "o[" + std::to_string(d.number) + "]";
      const std::string first = reg + MaskSuffix(static_cast<std::uint8_t>(mask & -mask));
      if (d.usage == declusage::Position && d.usageIndex == 0) {
        position = reg;
        continue;
      }
      if (d.usage == declusage::PSize && d.usageIndex == 0) {
        pointSize = first;
        continue;
      }
      const Varying varying = VaryingOf(d.usage, d.usageIndex);
      if (!varyings.Write(varying)) Fail("two output registers are declared " + varying.name);
      const int count = __builtin_popcount(mask);
      io.epilogue += "  " + varying.name + " = " +
                     (varying.components == 1 ? first : PaddedVec4(reg + MaskSuffix(mask), count)) + ";\n";
    }
    if (position.empty()) Fail("vertex shader 3.0 without a position output");
  }
  io.declarations = varyings.Declarations(options_.flatColours);
  varyings.AppendOutputs(shader.outputs);
  io.epilogue += PositionFromClipSpace(position) + PointSizeStatement(pointSize);
  shader.outputs.push_back({declusage::Position, 0, "gl_Position", std::nullopt, true});
  shader.outputs.push_back({declusage::PSize, 0, "gl_PointSize", std::nullopt, !pointSize.empty()});
  return io;
}

ShaderGlslWriter::Interface ShaderGlslWriter::PixelInputs(TranslatedShader& shader) {
  Interface io;
  const auto declare = [&](const Varying& varying) {
    io.declarations += VaryingDeclaration(varying, false, options_.flatColours);
    shader.inputs.push_back({varying.usage, varying.usageIndex, varying.name, std::nullopt});
  };
  if (program_.major < 3) {
    for (std::uint8_t n = 0; n < colourInputs_.size(); ++n) {
      if (colourInputs_.test(n)) declare(VaryingOf(declusage::Color, n));
    }
    for (std::uint8_t n = 0; n < texCoords_.size(); ++n) {
      if (texCoords_.test(n)) declare(VaryingOf(declusage::TexCoord, n));
    }
    return io;
  }
  std::bitset<16> declared;
  for (const IoDeclaration& d : inputs_) {
    const Varying varying = VaryingOf(d.usage, d.usageIndex);
    const bool seen = std::any_of(shader.inputs.begin(), shader.inputs.end(),
                                  [&](const ShaderInput& in) { return in.name == varying.name; });
    if (!seen) declare(varying);
    const std::uint8_t mask = d.mask ? d.mask : 0xF;
    const std::string value = varying.components == 1 ? PaddedVec4(varying.name, 1) : varying.name;
    io.prologue += "  v[" + std::to_string(d.number) + "]" + MaskSuffix(mask) + " = " + value +
                   FirstComponents(__builtin_popcount(mask)) + ";\n";
    declared.set(d.number);
  }
  if ((inputsRead_ & ~declared).any()) Fail("an input register is read but not declared");
  return io;
}

ShaderGlslWriter::Interface ShaderGlslWriter::PixelOutputs(TranslatedShader& shader) {
  Interface io;
  colourOutputs_.set(0);
  for (std::uint32_t n = 0; n < colourOutputs_.size(); ++n) {
    if (!colourOutputs_.test(n)) continue;
    io.declarations += ColourOutputDeclaration(n);
    io.epilogue += "  " + ColourOutputName(n) + " = " + (pixel1x_ ? std::string("r0") : "oC" + std::to_string(n)) + ";\n";
    shader.outputs.push_back({declusage::Color, static_cast<std::uint8_t>(n), ColourOutputName(n), n, true});
  }
  if (depth_) {
    io.prologue += "  oDepth = gl_FragCoord.z;\n";
    io.epilogue += "  gl_FragDepth = oDepth;\n";
    shader.outputs.push_back({declusage::Depth, 0, "gl_FragDepth", std::nullopt, true});
  }
  return io;
}

std::string ShaderGlslWriter::UniformDeclarations() {
  std::string s;
  if (relativeFloats_) floats_ = FloatRegisterLimit(program_);
  if (floats_) s += "uniform vec4 " + prefix_ + "c[" + std::to_string(floats_) + "];\n";
  if (ints_) s += "uniform ivec4 " + prefix_ + "i[" + std::to_string(ints_) + "];\n";
  if (bools_) s += "uniform bool " + prefix_ + "b[" + std::to_string(bools_) + "];\n";
  for (const auto& [n, sampler] : samplers_) s += "uniform " + SamplerType(sampler.kind) + " " + sampler.name + ";\n";
  for (const auto& [n, c] : floatDefs_) {
    std::array<std::string, 4> parts;
    for (int i = 0; i < 4; ++i) parts[i] = FloatLiteral(std::bit_cast<std::uint32_t>(c.floats[i]));
    s += "const vec4 " + prefix_ + "d" + std::to_string(n) + " = " + Vec4Literal("vec4", parts) + ";\n";
  }
  for (const auto& [n, c] : intDefs_) {
    std::array<std::string, 4> parts;
    for (int i = 0; i < 4; ++i) parts[i] = std::to_string(c.ints[i]);
    s += "const ivec4 " + prefix_ + "di" + std::to_string(n) + " = " + Vec4Literal("ivec4", parts) + ";\n";
  }
  for (const auto& [n, c] : boolDefs_) {
    s += "const bool " + prefix_ + "db" + std::to_string(n) + " = " + (c.ints[0] ? "true" : "false") + ";\n";
  }
  return s;
}

std::string ShaderGlslWriter::GlobalDeclarations() {
  std::string s;
  for (std::uint32_t n = 0; n < temps_; ++n) s += "vec4 r" + std::to_string(n) + " = vec4(0.0);\n";
  for (std::uint32_t n = 0; n < MaxTextureStages; ++n) {
    if (textureRegisters_.test(n)) s += "vec4 t" + std::to_string(n) + " = vec4(0.0);\n";
    if (pads_.test(n)) s += "float pad" + std::to_string(n) + " = 0.0;\n";
  }
  if (address_) s += "ivec4 a0 = ivec4(0);\n";
  if (loop_) s += "int aL = 0;\n";
  if (predicate_) s += "bvec4 p0 = bvec4(false);\n";
  if (vertex_ || program_.major >= 3) s += vertex_ ? "vec4 v[16];\n" : "vec4 v[10];\n";
  if (vertex_ && program_.major < 3) {
    s += "vec4 oPos = vec4(0.0, 0.0, 0.0, 1.0);\nfloat oFog = 1.0;\nfloat oPts = 1.0;\n";
    for (const char* name : {"oD0", "oD1", "oT0", "oT1", "oT2", "oT3", "oT4", "oT5", "oT6", "oT7"}) {
      s += std::string("vec4 ") + name + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
    }
  }
  if (vertex_ && program_.major >= 3) s += "vec4 o[12];\n";
  if (!vertex_ && !pixel1x_) {
    for (std::uint32_t n = 0; n < colourOutputs_.size(); ++n) {
      if (colourOutputs_.test(n)) s += "vec4 oC" + std::to_string(n) + " = vec4(0.0);\n";
    }
  }
  if (depth_) s += "float oDepth = 0.0;\n";
  return s;
}

std::string ShaderGlslWriter::HelperFunctions() {
  std::string s;
  if (helpers_.count("lit")) {
    s += "vec4 d3d_lit(vec4 s) {\n"
         "  float power = clamp(s.w, -127.9961, 127.9961);\n"
         "  return vec4(1.0, max(s.x, 0.0), (s.x > 0.0 && s.y > 0.0) ? pow(s.y, power) : 0.0, 1.0);\n"
         "}\n";
  }
  if (helpers_.count("expp")) {
    s += "vec4 d3d_expp(float x) { return vec4(exp2(floor(x)), fract(x), exp2(x), 1.0); }\n";
  }
  if (helpers_.count("logp")) {
    s += "vec4 d3d_logp(float x) {\n"
         "  float v = abs(x), e = floor(log2(v));\n"
         "  return v == 0.0 ? vec4(-uintBitsToFloat(0x7f800000u), 1.0, -uintBitsToFloat(0x7f800000u), 1.0)\n"
         "                  : vec4(e, v / exp2(e), log2(v), 1.0);\n"
         "}\n";
  }
  if (relativeFloats_) {
    // Relative reads see the program's def constants too; registers past the file read 0.
    s += "vec4 " + prefix_ + "cAt(int i) {\n";
    for (const auto& [n, c] : floatDefs_) {
      s += "  if (i == " + std::to_string(n) + ") return " + prefix_ + "d" + std::to_string(n) + ";\n";
    }
    s += "  return (i >= 0 && i < " + std::to_string(floats_) + ") ? " + prefix_ + "c[i] : vec4(0.0);\n}\n";
  }
  return s;
}

std::string ShaderGlslWriter::Text(TranslatedShader& shader) {
  Interface inputs = vertex_ ? VertexInputs(shader) : PixelInputs(shader);
  Interface outputs = vertex_ ? VertexOutputs(shader) : PixelOutputs(shader);
  if (pixel1x_) temps_ = std::max(temps_, 1u);  // r0 is the colour
  frameValuesBlock_ = frameValuesBlock_ || vertex_;
  std::string s = "#version 330 core\n";
  if (frameValuesBlock_) s += kFrameValuesGlsl;
  s += inputs.declarations + outputs.declarations;
  s += UniformDeclarations();  // before the helpers: it settles the constant file's size
  s += GlobalDeclarations();
  s += HelperFunctions();
  for (std::size_t f = 1; f < functions_.size(); ++f) s += "void " + functions_[f].name + "();\n";
  for (const Function& f : functions_) s += "void " + f.name + "() {\n" + f.body + "}\n";
  s += "void main() {\n";
  if (vertex_ && program_.major >= 3) s += "  for (int i = 0; i < 12; ++i) o[i] = vec4(0.0, 0.0, 0.0, 1.0);\n";
  if (vertex_ || program_.major >= 3) s += std::string("  for (int i = 0; i < ") + (vertex_ ? "16" : "10") + "; ++i) v[i] = vec4(0.0, 0.0, 0.0, 1.0);\n";
  s += inputs.prologue + outputs.prologue + "  shader_main();\n" + inputs.epilogue + outputs.epilogue + "}\n";
  return s;
}

void ShaderGlslWriter::FillRecord(TranslatedShader& shader) {
  shader.stage = program_.stage;
  shader.major = program_.major;
  shader.minor = program_.minor;
  for (const auto& [n, sampler] : samplers_) shader.samplers.push_back(sampler);
  shader.floats = {prefix_ + "c", floats_};
  shader.ints = {prefix_ + "i", ints_};
  shader.bools = {prefix_ + "b", bools_};
  for (const auto* defs : {&floatDefs_, &intDefs_, &boolDefs_}) {
    for (const auto& [n, c] : *defs) shader.constants.push_back(c);
  }
  shader.usesFrameValues = frameValuesBlock_;
  shader.flatColours = options_.flatColours;
}

ShaderResult<TranslatedShader> TranslateShader(const ShaderProgram& program, const TranslateOptions& options) {
  return ShaderGlslWriter(program, options).Translate();
}

ShaderResult<TranslatedShader> TranslateShaderBytecode(std::span<const std::uint8_t> bytes,
                                                       const TranslateOptions& options) {
  auto program = ParseShaderBytecode(bytes);
  if (!program) return ShaderResult<TranslatedShader>::Failure(program.error());
  return TranslateShader(program.value(), options);
}

}  // namespace vanta::gpu
