// The polygon-offset unit probe (see gl_offset_probe.h).
#include "platform/gpu/gl_offset_probe.h"

#include <cmath>

namespace vanta::gpu {
namespace {

constexpr int kSize = 4;

GLuint Shader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// A program drawing its 2D positions at depth 0 (window depth 0.5).
GLuint FlatProgram() {
  const GLuint vertex = Shader(GL_VERTEX_SHADER,
                               "#version 330 core\nin vec2 p;\n"
                               "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n");
  const GLuint fragment = Shader(GL_FRAGMENT_SHADER,
                                 "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glBindAttribLocation(program, 0, "p");
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}

}  // namespace

float MeasureOffsetUnitsPerDepth(GLenum depthFormat, int depthBits) {
  GLuint framebuffer = 0, colour = 0, depth = 0, array = 0, buffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, kSize, kSize);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  float result = 0;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    const GLuint program = FlatProgram();
    const float triangle[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glViewport(0, 0, kSize, kSize);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    // About a thousandth of the depth range: far above the buffer's step, far below its end.
    const float units = std::ldexp(1.0f, depthBits - 10);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, units);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    float measured = 0;
    glReadPixels(1, 1, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &measured);
    if (measured > 0.5f) result = units / (measured - 0.5f);
    glUseProgram(0);
    glDeleteProgram(program);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(1, &buffer);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
  glDeleteRenderbuffers(1, &depth);
  return result;
}

}  // namespace vanta::gpu
