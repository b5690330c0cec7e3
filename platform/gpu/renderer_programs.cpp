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
    std::fprintf(stderr, "vanta gpu: generated shader failed to compile:\n%s\n%s\n",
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

// With VANTA_GLSL_DUMP naming a folder, each generated program's shaders are written there
// once, as <hash>.vert and <hash>.frag, each opening with the whole key it was made for.
void DumpProgram(const ProgramKey& key, const std::string& vertex, const std::string& fragment) {
  static const char* const folder = std::getenv("VANTA_GLSL_DUMP");
  if (!folder || !*folder) return;
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016zx", ProgramKeyHash{}(key));
  const std::filesystem::path base = std::filesystem::path(folder) / hash;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string heading = "// program key " + KeyText(key) + "\n";
  std::ofstream(base.string() + ".vert") << heading << vertex;
  std::ofstream(base.string() + ".frag") << heading << fragment;
}

GLuint Link(const ProgramKey& key) {
  const std::string vertexSource = VertexShaderSource(key);
  const std::string fragmentSource = FragmentShaderSource(key);
  DumpProgram(key, vertexSource, fragmentSource);
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vertex || !fragment) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return 0;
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
    std::fprintf(stderr, "vanta gpu: generated program failed to link:\n%s\n",
                 InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
  }
  for (const BlockName& named : kUniformBlocks) {
    const GLuint block = glGetUniformBlockIndex(program, named.name);
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, named.binding);
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  for (int stage = 0; stage < MaxTextureStages; ++stage) {
    const GLint sampler = glGetUniformLocation(program, ("texture" + std::to_string(stage)).c_str());
    if (sampler >= 0) glUniform1i(sampler, stage);
  }
  glUseProgram(static_cast<GLuint>(previous));
  return program;
}

}  // namespace

ProgramCache::~ProgramCache() {
  for (const auto& [key, program] : programs_) glDeleteProgram(program);
}

std::uint32_t ProgramCache::ProgramFor(const ProgramKey& key) {
  if (lastKey_ && *lastKey_ == key) return lastProgram_;
  auto found = programs_.find(key);
  if (found == programs_.end()) found = programs_.emplace(key, Link(key)).first;
  lastKey_ = &found->first;
  lastProgram_ = found->second;
  return lastProgram_;
}

}  // namespace vanta::gpu
