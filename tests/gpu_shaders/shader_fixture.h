// The shader suites' fixture: one GL bench for the suite, bytecode assembled by MojoShader and
// translated, and the generated fixed-function stage a translated one is paired with, so every
// picture also proves the two kinds of stage link.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/shader_bytecode_glsl.h"
#include "platform/gpu/shader_generator.h"
#include "tests/gpu_shaders/assembler.h"
#include "tests/gpu_shaders/gl_harness.h"

namespace vanta::test {

// A pixel and the colour it should have.
struct Probe {
  int x, y;
  Rgba colour;
};

class ShaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gl = new GlHarness(); }
  static void TearDownTestSuite() {
    delete gl;
    gl = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(gl->Ok()) << "no GL 3.3 context";
    gl->Clear();
  }

  // Assembly through MojoShader, then the translator; a failed test when either fails.
  static gpu::TranslatedShader Translate(const std::string& assembly, const gpu::TranslateOptions& options = {}) {
    return Translate(Assemble(assembly), options);
  }
  static gpu::TranslatedShader Translate(const std::vector<std::uint8_t>& bytes,
                                         const gpu::TranslateOptions& options = {}) {
    auto translated = gpu::TranslateShaderBytecode(bytes, options);
    if (!translated) {
      ADD_FAILURE() << translated.error();
      return {};
    }
    return std::move(translated).value();
  }

  // The generated vertex shader for pre-transformed vertices with a diffuse colour and four
  // texture-coordinate sets of four components, feeding stages 0..3.
  static std::string GeneratedVertexShader() {
    gpu::ProgramKey key;
    key.pretransformed = 1;
    key.hasDiffuse = 1;
    for (std::uint8_t n = 0; n < 4; ++n) {
      key.stages[n].texture = gpu::TextureKind::Flat;
      key.stages[n].texCoordSet = n;
      key.stages[n].texCoordComponents = 4;
    }
    return gpu::VertexShaderSource(key);
  }

  // The generated pixel shader that outputs the diffuse colour (one stage, SELECTARG1 DIFFUSE),
  // fogged by v_fog when `vertexFog`.
  static std::string GeneratedPixelShader(bool vertexFog = false) {
    gpu::ProgramKey key;
    if (vertexFog) {
      key.fog = gpu::FogKind::Vertex;
      key.fogFormula = gpu::fogmode::Linear;
    }
    key.stageCount = 1;
    key.stages[0].colourOp = gpu::top::SelectArg1;
    key.stages[0].colourArg[1] = gpu::ta::Diffuse;
    key.stages[0].alphaOp = gpu::top::SelectArg1;
    key.stages[0].alphaArg[1] = gpu::ta::Diffuse;
    return gpu::FragmentShaderSource(key);
  }

  // Each probe's pixel near its colour; the shader text in the message when not.
  static void ExpectPixels(const std::vector<Probe>& probes, const std::string& glsl) {
    for (const Probe& p : probes) {
      EXPECT_TRUE(RgbaNear(gl->Pixel(p.x, p.y), p.colour)) << "at " << p.x << ", " << p.y << "\n" << glsl;
    }
  }

  static GlHarness* gl;
};

inline GlHarness* ShaderTest::gl = nullptr;

// Pre-transformed corners covering the frame, D3D pixel centres at integers.
inline QuadAttribute ScreenPositions() {
  const float lo = -0.5f, hi = GlHarness::kSize - 0.5f;
  return {gpu::attribute::Position, {{{lo, lo, 0.5f, 1}, {hi, lo, 0.5f, 1}, {lo, hi, 0.5f, 1}, {hi, hi, 0.5f, 1}}}};
}
// Texture coordinates (u, v, 0, 1) running 0..1 across the frame, in set `set`.
inline QuadAttribute FrameCoordinates(int set) {
  return {gpu::attribute::TexCoord0 + static_cast<GLuint>(set), {{{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}}}};
}
inline QuadAttribute Constant(GLuint location, Vec4 value) { return {location, {{value, value, value, value}}}; }


inline Rgba ToRgba(Vec4 v) {
  const auto byte = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3])};
}

}  // namespace vanta::test
