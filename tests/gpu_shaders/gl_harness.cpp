// The GL test bench (see gl_harness.h).
#include "tests/gpu_shaders/gl_harness.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/gpu/device_state.h"
#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/shader_generator.h"

namespace vanta::test {
namespace {

std::string Log(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint Compile(GLenum stage, const std::string& text) {
  GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    ADD_FAILURE() << "GLSL does not compile:\n" << Log(shader, false) << "\n" << text;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

::testing::AssertionResult RgbaNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  const int a[] = {actual.r, actual.g, actual.b, actual.a}, e[] = {expected.r, expected.g, expected.b, expected.a};
  for (int i = 0; i < 4; ++i) {
    if (std::abs(a[i] - e[i]) > tolerance) {
      return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                           << ") is not near (" << e[0] << ", " << e[1] << ", " << e[2] << ", "
                                           << e[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

GlHarness::GlHarness() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  window_ = SDL_CreateWindow("shaders", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) return;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, context_);

  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glViewport(0, 0, kSize, kSize);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);

  // The uniform blocks generated and translated stages read, as a default device state fills
  // them.
  gpu::DeviceState state = gpu::DefaultDeviceState();
  state.viewport = {0, 0, kSize, kSize, 0.0f, 1.0f};
  gpu::FillFrameValues(state, defaults_);
  gpu::DrawMatrices matrices;
  gpu::FillDrawMatrices(state, gpu::Matrix{}, matrices);
  gpu::TextureMatrices textureMatrices;
  gpu::FillTextureMatrices(state, textureMatrices);
  const auto makeBlock = [](GLuint& buffer, std::uint32_t binding, const void* values, GLsizeiptr size) {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glBufferData(GL_UNIFORM_BUFFER, size, values, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
  };
  makeBlock(frameValues_, gpu::block::FrameValues, &defaults_, sizeof defaults_);
  makeBlock(drawMatrices_, gpu::block::DrawMatrices, &matrices, sizeof matrices);
  makeBlock(textureMatrices_, gpu::block::TextureMatrices, &textureMatrices,
            sizeof textureMatrices);
}

void GlHarness::SetFrameValues(const std::function<void(gpu::FrameValues&)>& change) {
  gpu::FrameValues values = defaults_;
  if (change) change(values);
  glBindBuffer(GL_UNIFORM_BUFFER, frameValues_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof values, &values);
}

GlHarness::~GlHarness() {
  if (context_) {
    for (GLuint program : programs_) glDeleteProgram(program);
    glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    for (GLuint* buffer : {&frameValues_, &drawMatrices_, &textureMatrices_}) glDeleteBuffers(1, buffer);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &colour_);
    glDeleteVertexArrays(1, &vertexArray_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GLuint GlHarness::Link(const std::string& vertex, const std::string& fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  const GLuint program = glCreateProgram();
  programs_.push_back(program);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // As the renderer links generated programs; explicit locations in translated text agree.
  for (GLuint location = 0; location < gpu::attribute::Count; ++location) {
    glBindAttribLocation(program, location, gpu::AttributeName(location).c_str());
  }
  glBindFragDataLocation(program, 0, "fragColour");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    ADD_FAILURE() << "program does not link:\n" << Log(program, true) << "\n" << vertex << "\n" << fragment;
    return 0;
  }
  for (const gpu::BlockName& named : gpu::kUniformBlocks) {
    const GLuint block = glGetUniformBlockIndex(program, named.name);
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, named.binding);
  }
  return program;
}

void GlHarness::SetVec4s(GLuint program, const std::string& name, const std::vector<Vec4>& values) {
  glUseProgram(program);
  const GLint location = glGetUniformLocation(program, name.c_str());
  if (location >= 0) glUniform4fv(location, static_cast<GLsizei>(values.size()), values[0].data());
}

void GlHarness::SetInt4s(GLuint program, const std::string& name, const std::vector<std::array<int, 4>>& values) {
  glUseProgram(program);
  const GLint location = glGetUniformLocation(program, name.c_str());
  if (location >= 0) glUniform4iv(location, static_cast<GLsizei>(values.size()), values[0].data());
}

void GlHarness::SetBools(GLuint program, const std::string& name, const std::vector<int>& values) {
  glUseProgram(program);
  const GLint location = glGetUniformLocation(program, name.c_str());
  if (location >= 0) glUniform1iv(location, static_cast<GLsizei>(values.size()), values.data());
}

void GlHarness::SetInt(GLuint program, const std::string& name, int value) {
  glUseProgram(program);
  const GLint location = glGetUniformLocation(program, name.c_str());
  if (location >= 0) glUniform1i(location, value);
}

void GlHarness::SetBlock(GLuint program, const std::string& block, const std::vector<std::uint8_t>& bytes,
                         GLuint binding) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  buffers_.push_back(buffer);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
  const GLuint index = glGetUniformBlockIndex(program, block.c_str());
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

void GlHarness::Texture2D(GLuint unit, int width, int height, const std::vector<Rgba>& texels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  textures_.push_back(texture);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glActiveTexture(GL_TEXTURE0);
}

void GlHarness::CubeTexture(GLuint unit, const std::array<Rgba, 6>& faces) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  textures_.push_back(texture);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
  for (int face = 0; face < 6; ++face) {
    const std::vector<Rgba> texels(4, faces[static_cast<std::size_t>(face)]);
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glActiveTexture(GL_TEXTURE0);
}

void GlHarness::Clear(Rgba colour) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlHarness::DrawQuad(GLuint program, const std::vector<QuadAttribute>& attributes) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glUseProgram(program);
  for (const QuadAttribute& attribute : attributes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    buffers_.push_back(buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof attribute.corners, attribute.corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(attribute.location);
    glVertexAttribPointer(attribute.location, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  for (const QuadAttribute& attribute : attributes) glDisableVertexAttribArray(attribute.location);
}

std::vector<Rgba> GlHarness::Pixels() {
  std::vector<Rgba> pixels(kSize * kSize);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace vanta::test
