// The scene in plain OpenGL 3.3 with the least GL work a frame can take: the program, vertex
// array, texture and per-frame values are bound once; each mesh is one matrix upload and one
// draw. The shaders light each vertex with the one directional light and ambient, as the
// device's fixed-function lighting does, and modulate the texture.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/draw3d/renderers.h"
#include "bench/draw3d/scene.h"

namespace vanta::bench {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
uniform mat4 viewProjection;
uniform mat4 world;
uniform vec3 towardsLight;
uniform vec3 lightDiffuse;
uniform vec3 ambient;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
out vec3 colour;
out vec2 uv;
void main() {
  vec4 clip = viewProjection * (world * vec4(position, 1.0));
  gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
  vec3 n = normalize(mat3(world) * normal);
  colour = min(ambient + max(dot(n, towardsLight), 0.0) * lightDiffuse, vec3(1.0));
  uv = texCoord;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D picture;
in vec3 colour;
in vec2 uv;
out vec4 fragColour;
void main() { fragColour = vec4(colour, 1.0) * texture(picture, uv); }
)";

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  return ok ? shader : 0;
}

GLuint Link() {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vertex || !fragment) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok ? program : 0;
}

// Row-vector product a * b.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      for (int k = 0; k < 4; ++k) out[row * 4 + column] += a[row * 4 + k] * b[k * 4 + column];
  return out;
}

struct HandWrittenScene {
  SDL_Window* window = nullptr;
  GLint worldLocation = -1;
  std::vector<Matrix> worlds;
  int frame = 0;

  bool Open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("gl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return false;
    SDL_GL_SetSwapInterval(0);
    const GLuint program = Link();
    if (!program) return false;
    glUseProgram(program);
    MakeGeometry();
    MakeTexture();
    SetFrameValues(program);
    worldLocation = glGetUniformLocation(program, "world");
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0x10 / 255.0f, 0x20 / 255.0f, 0x40 / 255.0f, 1.0f);
    return glGetError() == GL_NO_ERROR;
  }

  static void MakeGeometry() {
    const auto box = BoxVertices();
    const auto indices = BoxIndices();
    GLuint array = 0, buffers[2] = {};
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.size() * sizeof(BoxVertex)),
                 box.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(BoxVertex);
    const GLint sizes[3] = {3, 3, 2};
    const std::size_t offsets[3] = {0, 12, 24};
    for (GLuint location = 0; location < 3; ++location) {
      glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsets[location]));
      glEnableVertexAttribArray(location);
    }
  }

  static void MakeTexture() {
    const auto texels = CheckerTexels();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }

  static void SetFrameValues(GLuint program) {
    const Matrix viewProjection = Multiply(ViewMatrix(), ProjectionMatrix());
    glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE,
                       viewProjection.data());
    const float* d = kLightDirection;
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    glUniform3f(glGetUniformLocation(program, "towardsLight"), -d[0] / length, -d[1] / length,
                -d[2] / length);
    glUniform3fv(glGetUniformLocation(program, "lightDiffuse"), 1, kLightDiffuse);
    glUniform3fv(glGetUniformLocation(program, "ambient"), 1, kAmbient);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
  }

  void DrawFrame() {
    WorldMatrices(frame++, worlds);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Matrix& world : worlds) {
      glUniformMatrix4fv(worldLocation, 1, GL_FALSE, world.data());
      glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
    }
    SDL_GL_SwapWindow(window);
    std::uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
  }
};

}  // namespace

std::function<void()> OpenHandWrittenRenderer() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto scene = std::make_shared<HandWrittenScene>();
  if (!scene->Open()) return {};
  return [scene] { scene->DrawFrame(); };
}

}  // namespace vanta::bench
