// Compiling effect passes (see effect_compile.h).
#include "platform/gfxutil/effect_compile.h"

#include <cstdlib>

#include "platform/gfxutil/effect_entry.h"
#include "platform/gfxutil/effect_tokens.h"
#include "platform/gfxutil/shader_assembly.h"

namespace vanta::gfxutil {
namespace {

// Strips spaces, tabs, CRs and newlines from both ends. An empty or all-blank view gives an empty
// view, so callers can test the result with empty().
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// "<name>" or "(name)": the name; empty for anything else.
std::string_view Reference(std::string_view value) {
  value = Trimmed(value);
  // A bracketed name needs at least one character between the brackets, so "<>" is too short. "<
  // >" gets past this check but trims to an empty name, which callers treat as no reference.
  if (value.size() < 3) return {};
  if ((value.front() == '<' && value.back() == '>') || (value.front() == '(' && value.back() == ')'))
    return Trimmed(value.substr(1, value.size() - 2));
  return {};
}

}  // namespace

// Copying is deleted, so each device shader has one owner and is released once, here. A stage
// whose device shader was never made holds null pointers, which are skipped.
CompiledStage::~CompiledStage() {
  if (vertexShader) vertexShader->Release();
  if (pixelShader) pixelShader->Release();
}

// States are handled in the order written, so a later VertexShader or PixelShader assignment
// replaces an earlier one. A state that cannot be read is reported to errors_ and dropped, and the
// rest of the pass is still compiled.
CompiledPass EffectCompiler::CompilePass(const EffectPass& pass) {
  CompiledPass compiled;
  for (const EffectState& state : pass.states) {
    const auto target = FindEffectState(state.name);
    if (!target) {
      Error(state.line, "unknown state '" + state.name + "'");
    } else if (target->kind == EffectStateTarget::Kind::VertexShader) {
      // A null result, from NULL or from a failed compile, leaves the slot null, which the header
      // reads as the generated stage.
      compiled.vertex = CompileShader(state, gpu::ShaderStage::Vertex);
    } else if (target->kind == EffectStateTarget::Kind::PixelShader) {
      compiled.pixel = CompileShader(state, gpu::ShaderStage::Pixel);
    } else {
      // Render, sampler, texture-stage and Texture states all go through ReadState. A state it
      // rejects is left out of the pass.
      PassState s;
      if (ReadState(state, s)) compiled.states.push_back(s);
    }
  }
  return compiled;
}

// Accepts NULL, or a <name> or (name) reference to a shader parameter whose text is used instead.
// Otherwise the text itself must have the form 'compile <profile> <function>(...)' or 'asm { ...
// }'.
std::shared_ptr<const CompiledStage> EffectCompiler::CompileShader(const EffectState& state, gpu::ShaderStage stage) {
  std::string_view value = Trimmed(state.value);
  // NULL is an intended empty stage, so it gives no error and nothing is cached.
  if (EqualsNoCase(value, "null")) return nullptr;
  if (const std::string_view name = Reference(value); !name.empty()) {
    const int index = ParameterNamed(name);
    // The name must be a parameter of Shader kind. A numeric or texture parameter of that name is
    // reported the same way as a missing one.
    if (index < 0 || syntax_.parameters[static_cast<std::size_t>(index)].kind != EffectParameterKind::Shader) {
      Error(state.line, "no shader named '" + std::string(name) + "'");
      return nullptr;
    }
    value = Trimmed(syntax_.parameters[static_cast<std::size_t>(index)].text);
  }
  // The key is the stage plus the resolved text. The same text used as a vertex and as a pixel
  // shader is built twice, while passes or parameters with identical text share one CompiledStage.
  const std::string key = (stage == gpu::ShaderStage::Vertex ? "v:" : "p:") + std::string(value);
  // Only successful builds are stored, so a shader that fails is compiled again, and its errors
  // reported again, at every use.
  if (auto found = compiled_.find(key); found != compiled_.end()) return found->second;

  std::shared_ptr<CompiledStage> compiled;
  // Worked example: "compile vs_2_0 Main(true, 3)" gives rest "vs_2_0 Main(true, 3)", with space 6
  // and open 11.
  if (value.substr(0, 7) == "compile") {
    const std::string_view rest = Trimmed(value.substr(7));
    const std::size_t space = rest.find_first_of(" \t\r\n");
    const std::size_t open = rest.find('(');
    // Whitespace must follow the profile before any '(', and the text must end in ')'. "compile
    // Main()" fails because its '(' comes before any space.
    if (space == std::string_view::npos || open == std::string_view::npos || open < space || rest.back() != ')') {
      Error(state.line, "expected 'compile <profile> <function>()'");
      return nullptr;
    }
    // For the example, profile is "vs_2_0" and entry is "Main", trimmed of the blanks around it.
    const std::string_view profile = rest.substr(0, space), entry = Trimmed(rest.substr(space, open - space));
    // Takes everything between the first '(' and the final ')', here "true, 3", which splits into
    // "true" and " 3".
    const auto arguments = SplitArguments(rest.substr(open + 1, rest.size() - open - 2));
    if (arguments.empty()) {
      compiled = FromHlsl(state, profile, entry, syntax_.hlsl, stage);
    } else {
      const std::string wrapper = "vanta_compiled_" + std::to_string(compiled_.size());
      const auto source = EntryWithArguments(syntax_, entry, arguments, wrapper);
      if (!source) {
        Error(state.line, source.error());
        return nullptr;
      }
      // The wrapper is appended after the effect's HLSL so that the function it calls is already
      // declared.
      compiled = FromHlsl(state, profile, wrapper, syntax_.hlsl + source.value(), stage);
    }
  } else if (value.substr(0, 3) == "asm") {
    // Uses the first '{' and the last '}', so braces nested inside the assembly stay in the
    // source.
    const std::size_t open = value.find('{'), close = value.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
      Error(state.line, "expected 'asm { ... }'");
      return nullptr;
    }
    compiled = FromAssembly(state, value.substr(open + 1, close - open - 1), stage);
  } else {
    Error(state.line, "expected 'compile', 'asm' or NULL");
    return nullptr;
  }
  if (compiled) compiled_[key] = compiled;
  return compiled;
}

std::shared_ptr<CompiledStage> EffectCompiler::FromHlsl(const EffectState& state, std::string_view profile,
                                                        std::string_view entry, std::string_view source,
                                                        gpu::ShaderStage stage) {
  // A failed compile's log is turned into located error lines by CompilerErrors.
  auto result = CompileHlsl(source, entry, profile);
  if (!result) {
    CompilerErrors(state.line, result.error());
    return nullptr;
  }
  HlslShader hlsl = std::move(result).value();
  // The profile decides the stage the compiler builds for, so a pixel profile given to
  // VertexShader is caught here.
  if (hlsl.shader.stage != stage) {
    Error(state.line, "profile " + std::string(profile) + " is for the other shader stage");
    return nullptr;
  }
  auto compiled = std::make_shared<CompiledStage>();
  // The register block size is rounded up to whole registers of 16: a size of 20 takes 2
  // registers, and 33 takes 3.
  compiled->registerCount = (hlsl.shader.registerBlock.size + 15) / 16;
  const std::uint32_t available =
      stage == gpu::ShaderStage::Vertex ? gpu::shaderconst::VertexFloats : gpu::shaderconst::PixelFloats;
  if (compiled->registerCount > available) {
    Error(state.line, "the parameters take " + std::to_string(compiled->registerCount) +
                          " constant registers; the stage has " + std::to_string(available));
    return nullptr;
  }
  // parameterOf is filled in the order of uniforms, so the two vectors line up index by index. A
  // uniform with no parameter of that name, or one that is not Numeric, gets -1.
  for (const HlslUniform& u : hlsl.uniforms) {
    const int index = ParameterNamed(u.name);
    const bool numeric = index >= 0 && syntax_.parameters[static_cast<std::size_t>(index)].kind == EffectParameterKind::Numeric;
    compiled->parameterOf.push_back(numeric ? index : -1);
  }
  // Moved only after the loop above, which still reads each uniform's name.
  compiled->uniforms = std::move(hlsl.uniforms);
  // Each sampler takes its unit from the shader. Its texture and states come from the effect
  // sampler of the same name (the last one if several match), and stay -1 and empty when none
  // matches.
  for (const gpu::ShaderSampler& s : hlsl.shader.samplers) {
    StageSampler sampler;
    sampler.unit = s.registerIndex;
    for (const EffectSampler& declared : syntax_.samplers)
      if (declared.name == s.name) sampler.states = SamplerStates(declared, sampler.texture);
    compiled->samplers.push_back(std::move(sampler));
  }
  // The device shader is made last, so a stage that fails an earlier check never creates one.
  if (!MakeShader(*compiled, state, stage, &hlsl.shader, nullptr)) return nullptr;
  return compiled;
}

// An assembled stage carries only its device shader. Uniforms, the parameter table, samplers and
// the register count stay empty.
std::shared_ptr<CompiledStage> EffectCompiler::FromAssembly(const EffectState& state, std::string_view source,
                                                            gpu::ShaderStage stage) {
  auto bytecode = AssembleShader(source);
  if (!bytecode) {
    CompilerErrors(state.line, bytecode.error());
    return nullptr;
  }
  auto compiled = std::make_shared<CompiledStage>();
  if (!MakeShader(*compiled, state, stage, nullptr, &bytecode.value())) return nullptr;
  return compiled;
}

// Exactly one of translated and bytecode is given. A non-null translated picks the overload that
// takes the compiler's shader; otherwise the bytecode pointer is dereferenced. The device writes
// into the stage's own pointer, which the destructor releases.
bool EffectCompiler::MakeShader(CompiledStage& compiled, const EffectState& state, gpu::ShaderStage stage,
                                const gpu::TranslatedShader* translated, const std::vector<std::uint8_t>* bytecode) {
  gpu::Result made;
  if (stage == gpu::ShaderStage::Vertex) {
    made = translated ? device_.CreateVertexShader(*translated, compiled.vertexShader)
                      : device_.CreateVertexShader(bytecode->data(), bytecode->size(), compiled.vertexShader);
  } else {
    made = translated ? device_.CreatePixelShader(*translated, compiled.pixelShader)
                      : device_.CreatePixelShader(bytecode->data(), bytecode->size(), compiled.pixelShader);
  }
  if (made != gpu::Result::Ok) Error(state.line, "the device cannot make this shader");
  return made == gpu::Result::Ok;
}

// The texture state is written through `texture`, so the last one in the block wins, and -1 means
// none was found. Every other state must be a sampler state.
std::vector<PassState> EffectCompiler::SamplerStates(const EffectSampler& sampler, int& texture) {
  std::vector<PassState> states;
  for (const EffectState& state : sampler.states) {
    if (EqualsNoCase(state.name, "texture")) {
      texture = ParameterNamed(Reference(state.value));
      if (texture < 0) Error(state.line, "no texture named " + state.value);
      continue;
    }
    const auto target = FindEffectState(state.name);
    if (!target || target->kind != EffectStateTarget::Kind::Sampler) {
      Error(state.line, "'" + state.name + "' is not a sampler state");
      continue;
    }
    PassState s;
    if (ReadState(state, s)) states.push_back(s);
  }
  return states;
}

// Callers must first check that FindEffectState knows the name, since it is dereferenced here
// without a check. On true, either out.value holds a literal or out.parameter names the parameter
// to read when the pass is applied.
bool EffectCompiler::ReadState(const EffectState& state, PassState& out) {
  out.target = *FindEffectState(state.name);
  out.index = state.index;
  const std::string_view reference = Reference(state.value);
  // A Texture state takes only a reference to a Texture parameter, never a literal.
  if (out.target.kind == EffectStateTarget::Kind::Texture) {
    out.parameter = ParameterNamed(reference);
    if (out.parameter >= 0 && syntax_.parameters[static_cast<std::size_t>(out.parameter)].kind == EffectParameterKind::Texture)
      return true;
    Error(state.line, "no texture named " + state.value);
    return false;
  }
  // Literals and value names are tried first, so a value such as "1" or "SrcAlpha" never looks up
  // a parameter.
  if (const auto value = EffectStateValue(out.target, state.value)) {
    out.value = *value;
    return true;
  }
  // Otherwise the value must reference a Numeric parameter, as in "AlphaRef = <cutoff>". out.value
  // stays 0 and the parameter is read later.
  out.parameter = ParameterNamed(reference);
  if (out.parameter >= 0 && syntax_.parameters[static_cast<std::size_t>(out.parameter)].kind == EffectParameterKind::Numeric)
    return true;
  Error(state.line, "cannot read '" + state.value + "' as a value of " + state.name);
  return false;
}

// Linear search by exact, case-sensitive name. The first of duplicate names wins, and -1 means
// none.
int EffectCompiler::ParameterNamed(std::string_view name) const {
  for (std::size_t i = 0; i < syntax_.parameters.size(); ++i)
    if (syntax_.parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Every error is placed at column 1 and ends in a newline, so errors_ holds one error per line.
void EffectCompiler::Error(std::uint32_t line, std::string_view message) {
  errors_ += EffectError(line, 1, message) + "\n";
}

// glslang writes "ERROR: 0:<line>: <message>"; lines already in the effect's form pass through.
void EffectCompiler::CompilerErrors(std::uint32_t line, std::string_view log) {
  const std::size_t before = errors_.size();
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    const std::string_view text = Trimmed(log.substr(0, end));
    log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
    // Blank lines, the compiler's summary lines and warnings are dropped.
    if (text.empty() || text.find("compilation errors") != std::string_view::npos ||
        text.find("No code generated") != std::string_view::npos || text.substr(0, 8) == "WARNING:")
      continue;
    // A line starting "(" is already in the effect's "(line,column)" form and is kept unchanged.
    if (text.front() == '(') {
      errors_ += std::string(text) + "\n";
      continue;
    }
    std::uint32_t at = line;
    std::string_view message = text;
    if (text.substr(0, 7) == "ERROR: ") {
      const std::string_view rest = text.substr(7);
      const std::size_t colon = rest.find(':');
      const std::size_t second = colon == std::string_view::npos ? colon : rest.find(':', colon + 1);
      if (second != std::string_view::npos) {
        at = static_cast<std::uint32_t>(std::strtoul(std::string(rest.substr(colon + 1, second - colon - 1)).c_str(), nullptr, 10));
        message = Trimmed(rest.substr(second + 1));
      } else {
        // With fewer than two colons, the state's line is kept and all the text after "ERROR: " is
        // the message.
        message = rest;
      }
    }
    Error(at, message);
  }
  // A failure whose log left nothing usable is still reported once, at the state's line.
  if (errors_.size() == before) Error(line, "the shader does not compile");
}

}  // namespace vanta::gfxutil
