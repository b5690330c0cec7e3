// Generated programs (see renderer_programs.h).
#include "platform/gpu/renderer_programs.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/renderer_vertex_uniforms.h"

namespace vanta::gpu {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log;
}

GLuint Compile(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "vanta gpu: shader failed to compile:\n%s\n%s\n",
                 InfoLog(shader, false).c_str(), source.c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The key's bytes in hexadecimal.
std::string KeyText(const ProgramKey& key) {
  unsigned char bytes[sizeof key];
  std::memcpy(bytes, &key, sizeof key);
  std::string text;
  char digits[3];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

// With VANTA_GLSL_DUMP naming a folder, each program's shaders are written there once, as
// <hash>.vert and <hash>.frag, each opening with the whole key it was made for.
void DumpProgram(const ProgramKey& key, std::size_t hash, const std::string& vertex,
                 const std::string& fragment) {
  static const char* const folder = std::getenv("VANTA_GLSL_DUMP");
  if (!folder || !*folder) return;
  char name[17];
  std::snprintf(name, sizeof name, "%016zx", hash);
  const std::filesystem::path base = std::filesystem::path(folder) / name;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string heading = "// program key " + KeyText(key) + "\n";
  std::ofstream(base.string() + ".vert") << heading << vertex;
  std::ofstream(base.string() + ".frag") << heading << fragment;
}

// A shader object's text, with flat colour varyings when the key shades flat.
const std::string& TextOf(const ShaderSource& shader, const ProgramKey& key) {
  return key.flatShading ? shader.flatText : shader.stage.glsl;
}

// Samplers by unit: a generated stage's `textureN` is stage N; a shader object's samplers are
// their registers.
void BindSamplers(GLuint program, const ShaderObjects& shaders) {
  for (int stage = 0; stage < MaxTextureStages; ++stage) {
    const GLint sampler = glGetUniformLocation(program, ("texture" + std::to_string(stage)).c_str());
    if (sampler >= 0) glUniform1i(sampler, stage);
  }
  for (const ShaderSource* shader : {shaders.vertex, shaders.pixel}) {
    if (!shader) continue;
    for (const ShaderSampler& s : shader->stage.samplers) {
      const GLint sampler = glGetUniformLocation(program, s.name.c_str());
      if (sampler >= 0) glUniform1i(sampler, static_cast<GLint>(s.registerIndex));
    }
  }
}

ConstantLocations LocationsOf(GLuint program, const ShaderSource* shader, std::uint32_t binding) {
  ConstantLocations at;
  if (!shader) return at;
  const TranslatedShader& stage = shader->stage;
  const auto locate = [&](const RegisterFile& file) {
    return file.count ? glGetUniformLocation(program, file.uniform.c_str()) : -1;
  };
  at.floats = locate(stage.floats);
  at.ints = locate(stage.ints);
  at.bools = locate(stage.bools);
  if (!stage.registerBlock.name.empty()) {
    const GLuint block = glGetUniformBlockIndex(program, stage.registerBlock.name.c_str());
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, binding);
  }
  return at;
}

LinkedProgram Link(const ProgramKey& key, const ShaderObjects& shaders, std::size_t hash) {
  const std::string vertexSource =
      shaders.vertex ? TextOf(*shaders.vertex, key) : VertexShaderSource(key);
  const std::string fragmentSource =
      shaders.pixel ? PixelShaderWithFixedFunctionEnd(TextOf(*shaders.pixel, key), key,
                                                      shaders.pixel->stage.major < 3)
                    : FragmentShaderSource(key);
  DumpProgram(key, hash, vertexSource, fragmentSource);
  LinkedProgram linked;
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vertex || !fragment) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return linked;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  for (std::uint32_t location = 0; location < attribute::Count; ++location) {
    glBindAttribLocation(program, location, AttributeName(location).c_str());
  }
  glBindFragDataLocation(program, 0, "fragColour");
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "vanta gpu: program failed to link:\n%s\n", InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return linked;
  }
  for (const BlockName& named : kUniformBlocks) {
    const GLuint block = glGetUniformBlockIndex(program, named.name);
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, named.binding);
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  BindSamplers(program, shaders);
  glUseProgram(static_cast<GLuint>(previous));
  linked.name = program;
  linked.vertex = LocationsOf(program, shaders.vertex, block::VertexRegisters);
  linked.pixel = LocationsOf(program, shaders.pixel, block::PixelRegisters);
  return linked;
}

}  // namespace

std::size_t ProgramCache::KeyHash::operator()(const Key& key) const {
  std::size_t hash = ProgramKeyHash{}(key.key);
  for (std::uint32_t id : {key.vertex, key.pixel}) hash = (hash ^ id) * 1099511628211ull;
  return hash;
}

ProgramCache::~ProgramCache() {
  for (const auto& [key, program] : programs_) glDeleteProgram(program.name);
}

const LinkedProgram& ProgramCache::ProgramFor(const ProgramKey& key,
                                              const ShaderObjects& shaders) {
  const Key wanted{key, shaders.vertex ? shaders.vertex->id : 0,
                   shaders.pixel ? shaders.pixel->id : 0};
  if (lastKey_ && *lastKey_ == wanted) return *lastProgram_;
  auto found = programs_.find(wanted);
  if (found == programs_.end())
    found = programs_.emplace(wanted, Link(key, shaders, KeyHash{}(wanted))).first;
  lastKey_ = &found->first;
  lastProgram_ = &found->second;
  return *lastProgram_;
}

}  // namespace vanta::gpu
