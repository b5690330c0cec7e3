// The first half of the HLSL compiler (see hlsl_shader.h): profile, glslang's HLSL front end in
// its Direct3D 9 compatible mode, SPIR-V.
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/gfxutil/hlsl_shader.h"
#include "platform/gfxutil/hlsl_spirv_glsl.h"

namespace vanta::gfxutil {
namespace {

struct Profile {
  gpu::ShaderStage stage;
  std::uint8_t major, minor;
};

std::optional<Profile> ProfileNamed(std::string_view name) {
  static const struct {
    const char* name;
    Profile profile;
  } kProfiles[] = {
      {"vs_1_1", {gpu::ShaderStage::Vertex, 1, 1}}, {"vs_2_0", {gpu::ShaderStage::Vertex, 2, 0}},
      {"vs_2_a", {gpu::ShaderStage::Vertex, 2, 1}}, {"vs_3_0", {gpu::ShaderStage::Vertex, 3, 0}},
      {"ps_1_1", {gpu::ShaderStage::Pixel, 1, 1}},  {"ps_1_2", {gpu::ShaderStage::Pixel, 1, 2}},
      {"ps_1_3", {gpu::ShaderStage::Pixel, 1, 3}},  {"ps_1_4", {gpu::ShaderStage::Pixel, 1, 4}},
      {"ps_2_0", {gpu::ShaderStage::Pixel, 2, 0}},  {"ps_2_a", {gpu::ShaderStage::Pixel, 2, 1}},
      {"ps_2_b", {gpu::ShaderStage::Pixel, 2, 1}},  {"ps_3_0", {gpu::ShaderStage::Pixel, 3, 0}},
  };
  for (const auto& p : kProfiles) {
    if (name == p.name) return p.profile;
  }
  return std::nullopt;
}

// glslang keeps process-wide tables; they are made once and live as long as the process.
void StartGlslang() {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

}  // namespace

gpu::ShaderResult<HlslShader> CompileHlsl(std::string_view source, std::string_view entryPoint,
                                          std::string_view profileName, const HlslOptions& options) {
  using Result = gpu::ShaderResult<HlslShader>;
  const auto profile = ProfileNamed(profileName);
  if (!profile) return Result::Failure("unknown profile " + std::string(profileName));
  StartGlslang();
  const EShLanguage language = profile->stage == gpu::ShaderStage::Vertex ? EShLangVertex : EShLangFragment;
  glslang::TShader shader(language);
  const char* text = source.data();
  const int length = static_cast<int>(source.size());
  shader.setStringsWithLengths(&text, &length, 1);
  const std::string entry(entryPoint);
  shader.setEntryPoint(entry.c_str());
  shader.setSourceEntryPoint(entry.c_str());
  shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientOpenGL, 100);
  shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
  shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  shader.setEnvTargetHlslFunctionality1();  // keeps each stage value's semantic
  shader.setAutoMapBindings(true);          // samplers without register(sN) get free units
  shader.setAutoMapLocations(true);
  shader.setHlslIoMapping(true);
  const auto messages = static_cast<EShMessages>(EShMsgReadHlsl | EShMsgSpvRules | EShMsgHlslDX9Compatible);
  if (!shader.parse(GetDefaultResources(), 100, false, messages)) return Result::Failure(shader.getInfoLog());
  glslang::TProgram program;
  program.addShader(&shader);
  if (!program.link(messages)) return Result::Failure(program.getInfoLog());
  if (std::string(program.getInfoLog()).find("Entry point not found") != std::string::npos) {
    return Result::Failure("no entry point " + entry);
  }
  // Gives the samplers the shader reads without register(sN) the free units.
  if (!program.mapIO()) return Result::Failure(program.getInfoLog());
  std::vector<std::uint32_t> spirv;
  glslang::GlslangToSpv(*program.getIntermediate(language), spirv);

  auto compiled = GlslFromSpirv(spirv, profile->stage, options);
  if (!compiled) return compiled;
  HlslShader result = std::move(compiled).value();
  result.shader.major = profile->major;
  result.shader.minor = profile->minor;
  return result;
}

}  // namespace vanta::gfxutil
