// Translated pixel shaders, assembled by MojoShader, linked with the generated fixed-function
// vertex shader and judged by the pixels they draw over the whole 16 x 16 frame. Textures: a
// 2 x 2 picture (red, green / blue, white at half alpha) on units 0 and 1, and a cube map with
// one colour a face on unit 3. Texture coordinate sets 0 and 1 run 0..1 across the frame, so
// pixel (x, y) samples at ((x + 0.5) / 16, (y + 0.5) / 16).
#include <gtest/gtest.h>

#include <functional>

#include "platform/gpu/renderer_uniforms.h"
#include "tests/gpu_shaders/shader_fixture.h"
#include "tests/gpu_shaders/tokens.h"

namespace vanta::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kHalfWhite{255, 255, 255, 128}, kClear{0, 0, 0, 0};
const std::array<Rgba, 6> kCubeFaces = {{{255, 0, 0, 255}, {0, 255, 255, 255}, {0, 255, 0, 255},
                                         {255, 0, 255, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}}};

struct PixelCase {
  const char* name;
  const char* assembly;
  std::vector<Vec4> constants;         // ps_c from c0
  std::vector<QuadAttribute> vertices;  // in place of the default sets of the same location
  std::vector<Probe> probes;
  std::function<void(gpu::FrameValues&)> block = nullptr;  // stage values the shader reads
  std::vector<std::uint32_t> tokens = {};  // in place of an empty assembly: a stream laid out here
};


const PixelCase kCases[] = {
    {"ConstantRegister", "ps_2_0\nmov oC0, c0\n", {{0.25f, 0.5f, 0.75f, 1}}, {}, {{8, 8, {64, 128, 191, 255}}}},
    {"DefOverridesTheRegister", "ps_2_0\ndef c0, 1, 0, 0, 1\nmov oC0, c0\n", {{0, 1, 0, 1}}, {}, {{8, 8, kRed}}},
    {"MadSwizzleAndWriteMask",
     "ps_2_0\ndef c2, 0.5, 0.25, 0.125, 1\nmad r0, c0, c1, c2\nmul r0.xyz, r0, c1.x\nmov oC0, r0\n",
     {{0.2f, 0.4f, 0.6f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}}, {}, {{3, 3, ToRgba({0.3f, 0.225f, 0.2125f, 1})}}},
    {"ScalarInstructions",
     "ps_2_0\ndef c3, 4, 4, -1, 0.5\nrcp r0.x, c3.x\nrsq r0.y, c3.y\nexp r0.z, c3.z\npow r0.w, c3.w, c3.x\n"
     "mov oC0, r0\n",
     {}, {}, {{8, 8, ToRgba({0.25f, 0.5f, 0.5f, 0.0625f})}}},
    {"SincosTakesItsSeriesConstants",
     "ps_2_0\ndef c0, 0, 1.5707963, 0, 0\nmov r0, c0\nsincos r0.xy, c0.x, c1, c2\nsincos r1.xy, c0.y, c1, c2\n"
     "mov r0.z, r1.x\nmov r0.w, r1.y\nmov oC0, r0\n",
     {}, {}, {{8, 8, ToRgba({1, 0, 0, 1})}}},
    {"CmpLrpDp2add",
     "ps_2_0\ndef c0, -1, 1, 0.5, 0\ndef c1, 0.25, 0.75, 0, 1\ncmp r0, c0, c1.x, c1.y\n"
     "lrp r1, c0.z, c1.y, c1.x\ndp2add r2.x, c1, c1, c1.w\nmov r0.z, r1.x\nmul r0.w, r2.x, c1.x\nmov oC0, r0\n",
     {}, {}, {{8, 8, ToRgba({0.75f, 0.25f, 0.5f, 0.40625f})}}},
    {"TexldSamplesAtItsCoordinates", "ps_2_0\ndcl t0.xy\ndcl_2d s0\ntexld r0, t0, s0\nmov oC0, r0\n", {}, {},
     {{4, 4, kRed}, {12, 4, kGreen}, {4, 12, kBlue}, {12, 12, kHalfWhite}}},
    {"TexldpDividesByW", "ps_2_0\ndcl t0\ndcl_2d s0\ntexldp r0, t0, s0\nmov oC0, r0\n", {},
     {{gpu::attribute::TexCoord0, {{{0, 0, 0, 2}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 2, 0, 2}}}}},
     {{4, 4, kRed}, {12, 4, kGreen}, {4, 12, kBlue}}},
    {"Ps11TexModulatesDiffuse", "ps_1_1\ntex t0\nmul r0, t0, v0\n", {},
     {{gpu::attribute::Diffuse, {{{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}}}}},
     {{4, 4, {128, 0, 0, 255}}, {12, 12, {128, 128, 128, 128}}}},
    {"Ps11CoissueReadsBeforeWriting",
     "ps_1_1\ndef c0, 0.25, 0.5, 0.75, 1.0\ndef c1, 0, 0, 0, 0\nmov r0, c0\nmov r0.rgb, c1\n+mov r0.a, r0.b\n", {}, {},
     {{8, 8, {0, 0, 0, 191}}}},
    {"Ps11SourceAndResultModifiers",
     "ps_1_1\ndef c0, 0.25, 0.5, 0.375, 1.0\nadd_x2 r0.rgb, c0, c0_bias\n+mov r0.a, 1-c0.b\n", {}, {},
     {{8, 8, ToRgba({0, 1, 0.5f, 0.625f})}}},
    {"Ps11ConstantsClampToOne", "ps_1_1\nmul r0, c0, c1\n", {{2, 2, 2, 2}, {0.5f, 0.25f, 0.75f, 1}}, {},
     {{8, 8, ToRgba({0.5f, 0.25f, 0.75f, 1})}}},
    {"Ps11CndTestsAlphaOverHalf",
     "ps_1_1\ndef c0, 1, 0, 0, 0.75\ndef c1, 0, 1, 0, 1\ndef c2, 0, 0, 1, 1\nmov r0, c0\ncnd r0, r0.a, c1, c2\n", {}, {},
     {{8, 8, kGreen}}},
    {"Ps11TexkillDiscardsNegativeCoordinates", "ps_1_1\ndef c0, 1, 1, 1, 1\ntexkill t0\nmov r0, c0\n", {},
     {{gpu::attribute::TexCoord0, {{{-0.5f, 0, 0, 1}, {0.5f, 0, 0, 1}, {-0.5f, 1, 0, 1}, {0.5f, 1, 0, 1}}}}},
     {{4, 8, kClear}, {12, 8, {255, 255, 255, 255}}}},
    {"Ps14TexldAndTexcrd", "ps_1_4\ntexcrd r1.xyz, t1\ntexld r0, t0\nadd r0.rgb, r0, r1\n", {}, {},
     {{4, 4, ToRgba({1 + 4.5f / 16, 4.5f / 16, 0, 1})}, {4, 12, ToRgba({4.5f / 16, 12.5f / 16, 1, 1})}}},
    {"Ps13Texm3x3texLooksUpTheCubeMap",
     "ps_1_3\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3tex t3, t0\nmov r0, t3\n", {},
     // Stage 0 samples red (1, 0, 0); the matrix rows send it to -z.
     {Constant(gpu::attribute::TexCoord0, {0.1f, 0.1f, 0, 1}), Constant(gpu::attribute::TexCoord0 + 1, {0, 0, 0, 1}),
      Constant(gpu::attribute::TexCoord0 + 2, {0, 1, 0, 1}), Constant(gpu::attribute::TexCoord0 + 3, {-1, 0, 0, 1})},
     {{8, 8, kCubeFaces[5]}}},
    {"Ps11TexbemOffsetsByTheBumpMatrix", "ps_1_1\ntex t0\ntexbem t1, t0\nmov r0, t1\n", {}, {},
     {{4, 4, kGreen}, {4, 12, kBlue}},
     [](gpu::FrameValues& u) { u.bumpMatrix[1][0] = 0.5f; }},
    {"Ps30LoopAddsRelativeConstants",
     "ps_3_0\ndefi i0, 3, 1, 1, 0\ndef c0, 0, 0, 0, 0\nmov r0, c0\nloop aL, i0\nadd r0, r0, c0[aL]\nendloop\n"
     "mov oC0, r0\n",
     {{1, 1, 1, 1}, {0.25f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.25f}, {0, 0, 0.75f, 0.25f}}, {},
     {{8, 8, ToRgba({0.25f, 0.5f, 0.75f, 1})}}},
    {"Ps30IfCallsASubroutine",
     "ps_3_0\ndefb b0, true\ndef c1, 0, 1, 0, 1\nif b0\ncall l0\nelse\nmov r0, c1\nendif\nmov oC0, r0\nret\n"
     "label l0\nmov r0, c0\nret\n",
     {{1, 0, 0, 1}}, {}, {{8, 8, kRed}}},
    {"Ps30VposCountsPixelsFromTheTop",
     "ps_3_0\ndcl vPos.xy\ndef c0, 0.0625, 0.0625, 0, 1\nmul r0.xy, vPos, c0\nmov r0.zw, c0\nmov oC0, r0\n", {}, {},
     {{3, 5, ToRgba({3 / 16.0f, 5 / 16.0f, 0, 1})}, {12, 1, ToRgba({12 / 16.0f, 1 / 16.0f, 0, 1})}}},
    // MojoShader's assembler writes no usage into ps_3_0 input declarations: laid out here.
    {"Ps30InputsBySemantic", "", {}, {Constant(gpu::attribute::Diffuse, {0, 0, 0.5f, 0.25f})},
     {{12, 4, ToRgba({12.5f / 16, 4.5f / 16, 0.5f, 0.25f})}}, nullptr,
     {tokens::Ps(3, 0),
      tokens::Op(31, 2), tokens::Usage(5, 1), tokens::Dst(tokens::Input, 0, 0x3),                       // dcl_texcoord1 v0.xy
      tokens::Op(31, 2), tokens::Usage(10), tokens::Dst(tokens::Input, 1),                              // dcl_color v1
      tokens::Op(1, 2), tokens::Dst(tokens::Temp, 0, 0x3), tokens::Src(tokens::Input, 0),               // mov r0.xy, v0
      tokens::Op(1, 2), tokens::Dst(tokens::Temp, 0, 0xC), tokens::Src(tokens::Input, 1),               // mov r0.zw, v1
      tokens::Op(1, 2), tokens::Dst(tokens::ColorOut, 0), tokens::Src(tokens::Temp, 0), tokens::kEnd}},  // mov oC0, r0
    // Nor ps_1_1's texcoord, which clamps the coordinates and sets w to 1.
    {"Ps11TexcoordClampsTheCoordinates", "", {},
     {{gpu::attribute::TexCoord0, {{{-1, 0, 0, 5}, {1, 0, 0, 5}, {-1, 2, 0, 5}, {1, 2, 0, 5}}}}},
     {{12, 4, ToRgba({12.5f / 8 - 1, 4.5f / 8, 0, 1})}, {2, 12, ToRgba({0, 1, 0, 1})}}, nullptr,
     {tokens::Ps(1, 1), tokens::Op(64), tokens::Dst(tokens::Texture, 0),                   // texcoord t0
      tokens::Op(1), tokens::Dst(tokens::Temp, 0), tokens::Src(tokens::Texture, 0), tokens::kEnd}},  // mov r0, t0
    // Nor does it write predication: the predicate token follows the sources.
    {"Ps2xPredicatedWritePerComponent", "", {{1, 0, 1, 0}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}, {1, 1, 1, 1}}, {},
     {{8, 8, {255, 0, 255, 0}}}, nullptr,
     {tokens::Ps(2, 1),
      tokens::Op(94, 3, 1), tokens::Dst(tokens::Predicate, 0), tokens::Src(tokens::Const, 0), tokens::Src(tokens::Const, 1),  // setp_gt p0, c0, c1
      tokens::Op(1, 2), tokens::Dst(tokens::Temp, 0), tokens::Src(tokens::Const, 2),                                          // mov r0, c2
      tokens::Op(1, 3) | 0x10000000, tokens::Dst(tokens::Temp, 0), tokens::Src(tokens::Const, 3), tokens::Src(tokens::Predicate, 0),  // (p0) mov r0, c3
      tokens::Op(1, 2), tokens::Dst(tokens::ColorOut, 0), tokens::Src(tokens::Temp, 0), tokens::kEnd}},                      // mov oC0, r0
};

class BytecodePixels : public ShaderTest, public ::testing::WithParamInterface<PixelCase> {
 protected:
  void SetUp() override {
    ShaderTest::SetUp();
    const std::vector<Rgba> quadrants = {kRed, kGreen, kBlue, kHalfWhite};
    gl->Texture2D(0, 2, 2, quadrants);
    gl->Texture2D(1, 2, 2, quadrants);
    gl->CubeTexture(3, kCubeFaces);
  }
};

TEST_P(BytecodePixels, DrawWhatTheShaderSays) {
  const PixelCase& c = GetParam();
  const gpu::TranslatedShader pixel = *c.assembly ? Translate(c.assembly) : Translate(tokens::Bytes(c.tokens));
  ASSERT_FALSE(pixel.glsl.empty());
  const GLuint program = gl->Link(GeneratedVertexShader(), pixel.glsl);
  ASSERT_NE(program, 0u);
  if (!c.constants.empty()) gl->SetVec4s(program, pixel.floats.uniform, c.constants);
  for (const gpu::ShaderSampler& sampler : pixel.samplers) gl->SetInt(program, sampler.name, static_cast<int>(sampler.registerIndex));
  if (c.block) gl->SetFrameValues(c.block);

  std::vector<QuadAttribute> vertices = {ScreenPositions(), Constant(gpu::attribute::Diffuse, {1, 1, 1, 1}),
                                         FrameCoordinates(0), FrameCoordinates(1)};
  for (const QuadAttribute& replacement : c.vertices) {
    auto same = std::find_if(vertices.begin(), vertices.end(),
                             [&](const QuadAttribute& a) { return a.location == replacement.location; });
    if (same != vertices.end()) *same = replacement;
    else vertices.push_back(replacement);
  }
  gl->DrawQuad(program, vertices);
  gl->SetFrameValues(nullptr);
  ExpectPixels(c.probes, pixel.glsl);
}

INSTANTIATE_TEST_SUITE_P(Cases, BytecodePixels, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vanta::test
