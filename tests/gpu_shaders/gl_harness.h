// A small GL test bench of its own for translated shaders: a GL 3.3 core context on a hidden
// SDL window (llvmpipe through the offscreen driver under ctest), a 16 x 16 RGBA8 framebuffer,
// programs linked from two GLSL texts with the renderer's attribute and output bindings, the
// renderer's uniform blocks filled from a default device state, and one quad drawn with
// per-corner attribute values. Pixels read back with row 0 at the top, as the device stores
// its frames.
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gpu/renderer_uniforms.h"

struct SDL_Window;

namespace vanta::test {

using Vec4 = std::array<float, 4>;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult RgbaNear(const Rgba& actual, const Rgba& expected, int tolerance = 2);

// One vertex attribute's value at the quad's top-left, top-right, bottom-left and bottom-right
// corners.
struct QuadAttribute {
  GLuint location = 0;
  std::array<Vec4, 4> corners{};
};

class GlHarness {
 public:
  static constexpr int kSize = 16;

  GlHarness();
  ~GlHarness();
  GlHarness(const GlHarness&) = delete;
  GlHarness& operator=(const GlHarness&) = delete;

  bool Ok() const { return context_ != nullptr; }

  // A linked program, or 0 (and a failed test with the GL log) when it does not compile or link.
  GLuint Link(const std::string& vertex, const std::string& fragment);

  // Uniforms of `program` (left alone when the program does not use them).
  void SetVec4s(GLuint program, const std::string& name, const std::vector<Vec4>& values);
  void SetInt4s(GLuint program, const std::string& name, const std::vector<std::array<int, 4>>& values);
  void SetBools(GLuint program, const std::string& name, const std::vector<int>& values);
  void SetInt(GLuint program, const std::string& name, int value);
  // A uniform buffer holding `bytes`, bound to `binding` and to `program`'s block `block`.
  void SetBlock(GLuint program, const std::string& block, const std::vector<std::uint8_t>& bytes, GLuint binding);

  // A 2D texture of RGBA texels (row 0 first), bound to `unit`.
  void Texture2D(GLuint unit, int width, int height, const std::vector<Rgba>& texels);
  // A cube map whose faces (+x, -x, +y, -y, +z, -z) are each one colour, bound to `unit`.
  void CubeTexture(GLuint unit, const std::array<Rgba, 6>& faces);

  // Changes the frame values block's values from a default device state's; null restores them.
  void SetFrameValues(const std::function<void(gpu::FrameValues&)>& change);

  void Clear(Rgba colour = {});
  void DrawQuad(GLuint program, const std::vector<QuadAttribute>& attributes);
  std::vector<Rgba> Pixels();
  Rgba Pixel(int x, int y) { return Pixels()[static_cast<std::size_t>(y * kSize + x)]; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  gpu::FrameValues defaults_{};
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, vertexArray_ = 0;
  GLuint frameValues_ = 0, drawMatrices_ = 0, textureMatrices_ = 0;  // uniform buffers
  std::vector<GLuint> programs_, buffers_, textures_;
};

}  // namespace vanta::test
