// The copy program: a four-vertex strip made from gl_VertexID (no vertex buffer), filling the
// viewport set to the target rectangle, sampling the source rectangle at its level.
#include "platform/gpu/copy_program.h"

#include <array>
#include <string>
#include <utility>

namespace vanta::gpu {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
uniform vec4 uvRect;  // u0, v0 at the first corner; u1, v1 at the opposite one
out vec2 uv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  uv = mix(uvRect.xy, uvRect.zw, corner);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once per channel layout and gamma choice: a software rasteriser runs both sides of a
// branch on a uniform, so every copy would pay for three gamma look-ups otherwise.
constexpr const char* kFragmentShader = R"(
uniform sampler2D source;
uniform float lod;
in vec2 uv;
out vec4 colour;
#if USE_GAMMA
uniform sampler2D gammaTable;
// An 8-bit channel value picks its entry of the 256-entry table exactly.
float Ramp(float value, int channel) {
  return texture(gammaTable, vec2(value * (255.0 / 256.0) + 0.5 / 256.0, 0.5))[channel];
}
#endif
void main() {
  vec4 c = textureLod(source, uv, lod);
#if CHANNELS == 1
  c = vec4(c.rrr, 1.0);
#elif CHANNELS == 2
  c = vec4(c.rrr, c.g);
#elif CHANNELS == 3
  c = vec4(0.0, 0.0, 0.0, c.r);
#endif
#if USE_GAMMA
  c.rgb = vec3(Ramp(c.r, 0), Ramp(c.g, 1), Ramp(c.b, 2));
#endif
  colour = c;
}
)";

GLuint Compile(GLenum kind, const std::string& prelude, const char* text) {
  const GLuint shader = glCreateShader(kind);
  const std::array<const char*, 2> parts = {prelude.c_str(), text};
  glShaderSource(shader, 2, parts.data(), nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  glDeleteShader(shader);
  return 0;
}

GLuint Link(int channels, bool useGamma) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, "", kVertexShader);
  const std::string prelude = "#version 330 core\n#define CHANNELS " +
                              std::to_string(channels) + "\n#define USE_GAMMA " +
                              (useGamma ? "1" : "0") + "\n";
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, prelude, kFragmentShader);
  GLuint program = 0;
  if (vertex && fragment) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindFragDataLocation(program, 0, "colour");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program;
}

void MakeSampler(GLuint sampler, GLenum filter, bool mipmapped) {
  glSamplerParameteri(
      sampler, GL_TEXTURE_MIN_FILTER,
      mipmapped ? (filter == GL_LINEAR ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                : static_cast<GLint>(filter));
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The GL state a copy changes, put back when the copy is done.
class SavedState {
 public:
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
      glGetIntegerv(GL_SAMPLER_BINDING, &samplers_[unit]);
    }
    for (std::size_t i = 0; i < kCapabilities.size(); ++i)
      enabled_[i] = glIsEnabled(kCapabilities[i]);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask_.data());
    glGetIntegerv(GL_POLYGON_MODE, polygonMode_.data());
  }
  ~SavedState() {
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    for (int unit = 0; unit < 2; ++unit) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures_[unit]));
      glBindSampler(static_cast<GLuint>(unit), static_cast<GLuint>(samplers_[unit]));
    }
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    for (std::size_t i = 0; i < kCapabilities.size(); ++i)
      (enabled_[i] ? glEnable : glDisable)(kCapabilities[i]);
    glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode_[0]));
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  // Everything that would change what a plain copy writes is off.
  static void DisableAll() {
    for (GLenum capability : kCapabilities) glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

 private:
  static constexpr std::array<GLenum, 16> kCapabilities = {GL_BLEND,
                                                           GL_DEPTH_TEST,
                                                           GL_STENCIL_TEST,
                                                           GL_CULL_FACE,
                                                           GL_SCISSOR_TEST,
                                                           GL_FRAMEBUFFER_SRGB,
                                                           GL_RASTERIZER_DISCARD,
                                                           GL_POLYGON_OFFSET_FILL,
                                                           GL_SAMPLE_ALPHA_TO_COVERAGE,
                                                           GL_COLOR_LOGIC_OP,
                                                           GL_CLIP_DISTANCE0,
                                                           GL_CLIP_DISTANCE1,
                                                           GL_CLIP_DISTANCE2,
                                                           GL_CLIP_DISTANCE3,
                                                           GL_CLIP_DISTANCE4,
                                                           GL_CLIP_DISTANCE5};
  GLint program_ = 0, vertexArray_ = 0, activeTexture_ = GL_TEXTURE0;
  std::array<GLint, 2> textures_{}, samplers_{};
  std::array<GLboolean, kCapabilities.size()> enabled_{};
  std::array<GLboolean, 4> colourMask_{};
  std::array<GLint, 2> polygonMode_{};
};

}  // namespace

CopySource CopySourceOf(const SurfaceStore& store, const Rect& rect) {
  const GlPixelFormat& gl = *GlFormatOf(store.Desc().format);
  CopySource source;
  source.texture = store.Image().texture;
  source.level = store.Image().level;
  source.width = static_cast<int>(store.Desc().width);
  source.height = static_cast<int>(store.Desc().height);
  source.rect = rect;
  source.hasAlpha = gl.hasAlpha;
  source.isLuminance = gl.isLuminance;
  source.isAlphaOnly = gl.isAlphaOnly;
  return source;
}

std::unique_ptr<CopyProgram> CopyProgram::Create(std::shared_ptr<GlContext> context) {
  if (!context->MakeCurrent()) return nullptr;
  auto made = std::unique_ptr<CopyProgram>(new CopyProgram());
  made->context_ = context;
  if (!made->VariantFor(0, false)) return nullptr;
  glGenVertexArrays(1, &made->vertexArray_);
  made->pointSampler_ = GlName(context, GlName::Kind::Sampler);
  made->linearSampler_ = GlName(context, GlName::Kind::Sampler);
  MakeSampler(made->pointSampler_.Get(), GL_NEAREST, true);
  MakeSampler(made->linearSampler_.Get(), GL_LINEAR, true);
  return made;
}

CopyProgram::~CopyProgram() {
  if (!context_->MakeCurrent()) return;
  for (const Variant& variant : variants_)
    if (variant.program) glDeleteProgram(variant.program);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

const CopyProgram::Variant* CopyProgram::VariantFor(int channels, bool useGamma) {
  Variant& variant = variants_[static_cast<std::size_t>(channels * 2 + (useGamma ? 1 : 0))];
  if (variant.program) return &variant;
  variant.program = Link(channels, useGamma);
  if (!variant.program) return nullptr;
  variant.uvRect = glGetUniformLocation(variant.program, "uvRect");
  variant.lod = glGetUniformLocation(variant.program, "lod");
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(variant.program);
  glUniform1i(glGetUniformLocation(variant.program, "source"), 0);
  glUniform1i(glGetUniformLocation(variant.program, "gammaTable"), 1);
  glUseProgram(static_cast<GLuint>(previous));
  return &variant;
}

void CopyProgram::Draw(const CopySource& source, const CopyTarget& target, bool linear,
                       GLuint gammaTable) {
  const int channels = source.isAlphaOnly   ? 3
                       : source.isLuminance ? (source.hasAlpha ? 2 : 1)
                                            : 0;
  const Variant* variant = VariantFor(channels, gammaTable != 0);
  if (!variant) return;
  SavedState saved;
  SavedState::DisableAll();
  glUseProgram(variant->program);
  glBindVertexArray(vertexArray_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.texture);
  glBindSampler(0, (linear ? linearSampler_ : pointSampler_).Get());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, gammaTable);
  glBindSampler(1, pointSampler_.Get());

  const Rect& s = source.rect;
  const float u0 = static_cast<float>(s.left) / static_cast<float>(source.width);
  const float u1 = static_cast<float>(s.right) / static_cast<float>(source.width);
  float v0 = static_cast<float>(s.top) / static_cast<float>(source.height);
  float v1 = static_cast<float>(s.bottom) / static_cast<float>(source.height);
  const Rect& d = target.rect;
  GLint y = d.top;
  if (target.bottomUp) {
    y = target.height - d.bottom;
    std::swap(v0, v1);
  }
  glViewport(d.left, y, d.right - d.left, d.bottom - d.top);
  glUniform4f(variant->uvRect, u0, v0, u1, v1);
  glUniform1f(variant->lod, static_cast<float>(source.level));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace vanta::gpu
