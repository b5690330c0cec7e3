// Effects on the device (see effect.h): compiling every pass, keeping parameter values, and the
// pass operations.
#include "platform/gfxutil/effect.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gfxutil/effect_compile.h"
#include "platform/gfxutil/effect_states.h"
#include "platform/gfxutil/effect_tokens.h"

namespace vanta::gfxutil {

// Runs in order: expand includes, parse, build, compile. Syntax and compile errors are passed
// through source.Locate so that lines in included files are named after those files. If compiling
// fails, the unique_ptr destroys the half-built effect.
gpu::ShaderResult<std::unique_ptr<Effect>> Effect::Create(gpu::Device& device, std::string_view text,
                                                          std::string_view path, const IncludeOpener& open) {
  using Result = gpu::ShaderResult<std::unique_ptr<Effect>>;
  auto included = ExpandIncludes(text, path, open);
  if (!included) return Result::Failure(included.error());
  const IncludedSource& source = included.value();
  auto syntax = ReadEffectSyntax(source.text);
  if (!syntax) return Result::Failure(source.Locate(syntax.error()));
  // Plain new, because the constructor is private.
  std::unique_ptr<Effect> effect(new Effect(device, source.text, std::move(syntax).value()));
  const std::string errors = effect->Compile();
  if (!errors.empty()) return Result::Failure(source.Locate(errors));
  return effect;
}

// Gives values_ one entry per parameter, at the same index. Numeric parameters get rows × columns
// × max(elements, 1) floats, so a float4x4 array of 3 gets 48. Defaults fill from the start, with
// extra defaults dropped and missing ones left zero. Other kinds get an empty vector, which
// SetValues and SetMatrix refuse.
Effect::Effect(gpu::Device& device, std::string source, EffectSyntax syntax)
    : device_(device), source_(std::move(source)), syntax_(std::move(syntax)) {
  for (const EffectParameter& p : syntax_.parameters) {
    std::vector<float> values;
    if (p.kind == EffectParameterKind::Numeric)
      values.resize(std::size_t{p.rows} * p.columns * std::max<std::uint32_t>(p.elements, 1));
    std::copy_n(p.defaults.begin(), std::min(p.defaults.size(), values.size()), values.begin());
    values_.push_back(std::move(values));
  }
  // Texture slots run parallel to the parameters and start empty.
  textures_.assign(syntax_.parameters.size(), nullptr);
  meshTextures_.assign(syntax_.parameters.size(), nullptr);
}

// Drops a state block left by Begin without End, and the references SetTexture took. Mesh textures
// are borrowed, so they are not released.
Effect::~Effect() {
  if (saved_) saved_->Release();
  for (gpu::BaseTexture* t : textures_)
    if (t) t->Release();
}

// Fills passes_ with one vector per technique in syntax order, so passes_[technique_] lines up
// with syntax_.techniques. Every pass is compiled even after an error; an empty string means none
// failed.
std::string Effect::Compile() {
  EffectCompiler compiler(device_, syntax_);
  for (const EffectTechnique& technique : syntax_.techniques) {
    std::vector<CompiledPass> passes;
    for (const EffectPass& pass : technique.passes) passes.push_back(compiler.CompilePass(pass));
    passes_.push_back(std::move(passes));
  }
  return compiler.Errors();
}

// Exact, case-sensitive match; the first parameter with the name wins.
int Effect::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < syntax_.parameters.size(); ++i)
    if (syntax_.parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// -1 for an index out of range. A numeric parameter with zero rows counts as a struct, and one
// with several rows as a column matrix.
int Effect::ParameterClass(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= syntax_.parameters.size()) return -1;
  const EffectParameter& p = syntax_.parameters[static_cast<std::size_t>(index)];
  if (p.kind != EffectParameterKind::Numeric) return effectclass::Object;
  if (p.rows == 0) return effectclass::Struct;
  if (p.rows > 1) return effectclass::MatrixColumns;
  return p.columns > 1 ? effectclass::Vector : effectclass::Scalar;
}

// Compares type-name prefixes without case, so "Texture2D" and "texture2d" both give Texture2D.
// Anything unrecognised falls back to the general kind, and numerics other than bool, int, uint or
// dword are Float.
int Effect::ParameterType(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= syntax_.parameters.size()) return -1;
  const EffectParameter& p = syntax_.parameters[static_cast<std::size_t>(index)];
  const std::string& type = p.typeName;
  const auto starts = [&](std::string_view prefix) {
    return type.size() >= prefix.size() && EqualsNoCase(std::string_view(type).substr(0, prefix.size()), prefix);
  };
  switch (p.kind) {
    case EffectParameterKind::String: return effecttype::String;
    case EffectParameterKind::Shader: return starts("vertex") ? effecttype::VertexShader : effecttype::PixelShader;
    case EffectParameterKind::Texture:
      return starts("texturecube") ? effecttype::TextureCube
             : starts("texture3d") ? effecttype::Texture3D
             : starts("texture2d") ? effecttype::Texture2D
                                   : effecttype::Texture;
    case EffectParameterKind::Sampler:
      return starts("samplercube") ? effecttype::SamplerCube
             : starts("sampler3d") ? effecttype::Sampler3D
             : starts("sampler2d") ? effecttype::Sampler2D
                                   : effecttype::Sampler;
    case EffectParameterKind::Numeric:
      if (p.rows == 0) return effecttype::Void;
      if (starts("bool")) return effecttype::Bool;
      if (starts("int") || starts("uint") || starts("dword")) return effecttype::Int;
      return effecttype::Float;
  }
  return -1;
}

// Example: 3 values into a float4 overwrite floats 0 to 2 and leave the fourth.
bool Effect::SetValues(int index, std::span<const float> values) {
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return false;
  std::vector<float>& held = values_[static_cast<std::size_t>(index)];
  if (held.empty()) return false;
  std::copy_n(values.begin(), std::min(values.size(), held.size()), held.begin());
  return true;
}

// Element e starts at e × rows × columns. For a float4x3 array of 2, element 1 writes floats 12 to
// 23, and element 2 is refused. Only the first 4 rows and columns are copied.
bool Effect::SetMatrix(int index, const gpu::Matrix& matrix, std::uint32_t element) {
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return false;
  const EffectParameter& p = syntax_.parameters[static_cast<std::size_t>(index)];
  std::vector<float>& held = values_[static_cast<std::size_t>(index)];
  const std::size_t size = std::size_t{p.rows} * p.columns;
  if (held.empty() || size == 0 || (element + 1) * size > held.size()) return false;
  for (std::uint32_t r = 0; r < p.rows && r < 4; ++r)
    for (std::uint32_t c = 0; c < p.columns && c < 4; ++c) held[element * size + r * p.columns + c] = matrix.m[r][c];
  return true;
}

std::span<const float> Effect::Values(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= values_.size()) return {};
  return values_[static_cast<std::size_t>(index)];
}

bool Effect::SetTexture(int index, gpu::BaseTexture* texture) {
  if (index < 0 || static_cast<std::size_t>(index) >= textures_.size() ||
      syntax_.parameters[static_cast<std::size_t>(index)].kind != EffectParameterKind::Texture)
    return false;
  gpu::BaseTexture*& held = textures_[static_cast<std::size_t>(index)];
  // AddRef comes before Release, so setting the texture already held cannot drop its last
  // reference.
  if (texture) texture->AddRef();
  if (held) held->Release();
  held = texture;
  return true;
}

// Recomputed on each call. Example: with parameters [A with its own texture, B, C] and two mesh
// textures, B takes the first and C the second. Extra mesh textures are ignored; parameters left
// short get null.
void Effect::SetMeshTextures(std::span<gpu::BaseTexture* const> textures) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < meshTextures_.size(); ++i) {
    const bool takes = syntax_.parameters[i].kind == EffectParameterKind::Texture && !textures_[i];
    meshTextures_[i] = takes && next < textures.size() ? textures[next++] : nullptr;
  }
}

gpu::BaseTexture* Effect::TextureOf(int index) const {
  const auto i = static_cast<std::size_t>(index);
  // No range check: callers pass indices of existing parameters.
  return textures_[i] ? textures_[i] : meshTextures_[i];
}

bool Effect::SetTechnique(std::string_view name) {
  for (std::size_t i = 0; i < syntax_.techniques.size(); ++i) {
    if (syntax_.techniques[i].name == name) {
      technique_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// Returns 0 without touching the device when there are no techniques. Otherwise any earlier
// recorded block is dropped before the whole device state is recorded again.
int Effect::Begin() {
  if (passes_.empty()) return 0;
  if (saved_) saved_->Release();
  saved_ = nullptr;
  device_.CreateStateBlock(gpu::StateBlockType::All, saved_);
  return static_cast<int>(passes_[static_cast<std::size_t>(technique_)].size());
}

// Order: shaders, constants, the pixel stage's sampler bindings, then the pass's own states. A
// pass state therefore overrides a sampler setting on the same unit.
bool Effect::BeginPass(int pass) {
  if (passes_.empty()) return false;
  const std::vector<CompiledPass>& passes = passes_[static_cast<std::size_t>(technique_)];
  if (pass < 0 || static_cast<std::size_t>(pass) >= passes.size()) return false;
  const CompiledPass& p = passes[static_cast<std::size_t>(pass)];
  device_.SetVertexShader(p.vertex ? p.vertex->vertexShader : nullptr);
  device_.SetPixelShader(p.pixel ? p.pixel->pixelShader : nullptr);
  if (p.vertex) WriteConstants(*p.vertex, gpu::ShaderStage::Vertex);
  if (p.pixel) {
    WriteConstants(*p.pixel, gpu::ShaderStage::Pixel);
    BindSamplers(*p.pixel);
  }
  for (const PassState& s : p.states) {
    std::uint32_t value = s.value;
    // A state tied to a parameter uses its first float: float targets keep its bit pattern, others
    // convert it (2.0 becomes 2), and no values give 0.
    if (s.parameter >= 0) {
      const std::span<const float> v = Values(s.parameter);
      const float first = v.empty() ? 0.0f : v[0];
      if (s.target.floatValue) std::memcpy(&value, &first, 4);
      else value = static_cast<std::uint32_t>(first);
    }
    // A negative index addresses unit 0.
    const auto unit = static_cast<std::uint32_t>(std::max(s.index, 0));
    switch (s.target.kind) {
      case EffectStateTarget::Kind::Render: device_.SetRenderState(s.target.code, value); break;
      case EffectStateTarget::Kind::Sampler: device_.SetSamplerState(unit, s.target.code, value); break;
      case EffectStateTarget::Kind::Stage: device_.SetTextureStageState(unit, s.target.code, value); break;
      case EffectStateTarget::Kind::Texture:
        // A texture state without a parameter clears the unit.
        device_.SetTexture(unit, s.parameter >= 0 ? TextureOf(s.parameter) : nullptr);
        break;
      default: break;
    }
  }
  return true;
}

void Effect::End() {
  // Does nothing without a preceding Begin or on a second call.
  if (!saved_) return;
  saved_->Apply();
  saved_->Release();
  saved_ = nullptr;
}

void Effect::WriteConstants(const CompiledStage& stage, gpu::ShaderStage kind) {
  // The stage's whole register file, 4 floats per register, zeroed so that uniforms with no
  // parameter upload as 0.
  std::vector<float> registers(std::size_t{stage.registerCount} * 4, 0.0f);
  const std::span<std::uint8_t> block(reinterpret_cast<std::uint8_t*>(registers.data()), registers.size() * 4);
  for (std::size_t i = 0; i < stage.uniforms.size(); ++i) {
    if (stage.parameterOf[i] < 0) continue;
    const HlslUniform& u = stage.uniforms[i];
    const std::vector<float>& values = values_[static_cast<std::size_t>(stage.parameterOf[i])];
    const std::size_t perElement = std::size_t{u.rows} * u.columns;
    for (std::uint32_t e = 0; e < std::max<std::uint32_t>(u.elements, 1); ++e) {
      // Stops when the parameter holds fewer floats than the uniform's elements need.
      if ((e + 1) * perElement > values.size()) break;
      const std::span<const float> element(values.data() + e * perElement, perElement);
      if (u.rows > 1) {
        StoreMatrix(u, e, element, block);
        continue;
      }
      for (std::uint32_t c = 0; c < u.columns; ++c) {
        // Example: a float3 at offset 32 with stride 16 puts element 1, column 2 at byte 32 + 16 +
        // 8 = 56.
        const std::size_t at = std::size_t{u.offset} + std::size_t{e} * u.arrayStride + c * 4;
        // Anything that would land past the register block is skipped.
        if (at + 4 > block.size()) break;
        const float v = element[c];
        // Int uniforms get integer bits and Bool uniforms 0 or 1, not float bits.
        if (u.type == HlslType::Int) {
          const auto bits = static_cast<std::int32_t>(v);
          std::memcpy(block.data() + at, &bits, 4);
        } else if (u.type == HlslType::Bool) {
          const std::uint32_t bits = v != 0.0f;
          std::memcpy(block.data() + at, &bits, 4);
        } else {
          std::memcpy(block.data() + at, &v, 4);
        }
      }
    }
  }
  // The upload always starts at register 0 and covers every register, written or not.
  if (stage.registerCount == 0) return;
  if (kind == gpu::ShaderStage::Vertex) device_.SetVertexShaderConstantF(0, registers.data(), stage.registerCount);
  else device_.SetPixelShaderConstantF(0, registers.data(), stage.registerCount);
}

void Effect::BindSamplers(const CompiledStage& stage) {
  for (const StageSampler& s : stage.samplers) {
    // A sampler without a texture parameter leaves its unit's texture as it is; its states are set
    // either way.
    if (s.texture >= 0) device_.SetTexture(s.unit, TextureOf(s.texture));
    for (const PassState& state : s.states) device_.SetSamplerState(s.unit, state.target.code, state.value);
  }
}

}  // namespace vanta::gfxutil
