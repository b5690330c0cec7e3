// Translated vertex shaders, mostly assembled by MojoShader, linked with the generated
// fixed-function pixel shader (or a translated one) and judged by the pixels they cover and
// colour. Attributes go where the translation's record says their (usage, index) lives.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gpu/shader_interface.h"
#include "tests/gpu_shaders/shader_fixture.h"
#include "tests/gpu_shaders/tokens.h"

namespace vanta::test {
namespace {

using gpu::declusage::Color;
using gpu::declusage::Position;
using gpu::declusage::Tangent;
using gpu::declusage::TexCoord;

constexpr Rgba kClear{0, 0, 0, 0};

struct VertexInput {
  gpu::UsagePair usage;
  std::array<Vec4, 4> corners;  // top-left, top-right, bottom-left, bottom-right
};

// A quad over clip space [left, right] x [bottom, top].
VertexInput ClipQuad(float left, float top, float right, float bottom) {
  return {{Position, 0}, {{{left, top, 0.5f, 1}, {right, top, 0.5f, 1}, {left, bottom, 0.5f, 1}, {right, bottom, 0.5f, 1}}}};
}
const VertexInput kFullQuad = ClipQuad(-1, 1, 1, -1);
VertexInput Same(gpu::UsagePair usage, Vec4 value) { return {usage, {{value, value, value, value}}}; }

// The ps_3_0 pixel shader that shows TEXCOORD1.xy and COLOR0.zw, laid out from the format
// (MojoShader's assembler writes no usages into ps_3_0 input declarations).
std::vector<std::uint8_t> SemanticPixelShader() {
  using namespace tokens;
  return Bytes({Ps(3, 0), Op(31, 2), Usage(5, 1), Dst(Input, 0, 0x3), Op(31, 2), Usage(10), Dst(Input, 1),
                Op(1, 2), Dst(Temp, 0, 0x3), Src(Input, 0), Op(1, 2), Dst(Temp, 0, 0xC), Src(Input, 1),
                Op(1, 2), Dst(ColorOut, 0), Src(Temp, 0), kEnd});
}

struct VertexCase {
  const char* name;
  const char* assembly;
  std::vector<Vec4> constants;  // vs_c from c0
  std::vector<VertexInput> inputs;
  std::vector<Probe> probes;
  std::vector<std::uint32_t> tokens = {};  // in place of an empty assembly
  bool semanticPixelShader = false;        // pair with SemanticPixelShader, not the generated one
  bool fog = false;                        // the generated pixel shader fogs by v_fog
};

const VertexCase kCases[] = {
    {"Vs11WithoutDclTransformsByM4x4", "vs_1_1\nm4x4 oPos, v0, c0\nmov oD0, c4\n",
     {{0.5f, 0, 0, -0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0.5f, 0, 1}},
     {kFullQuad},
     {{3, 8, {255, 128, 0, 255}}, {12, 8, kClear}}},
    // Right and bottom edges at D3D screen 7.25: pixel centres 7 are inside only with D3D's
    // half-pixel mapping, and the top rows only with the frame stored top row first.
    {"ClipSpaceFollowsDirect3D", "vs_2_0\ndcl_position v0\nmov oPos, v0\nmov oD0, c0\n", {{1, 1, 1, 1}},
     {ClipQuad(-1.25f, 1.25f, -1 + 2 * 7.25f / 16, 1 - 2 * 7.25f / 16)},
     {{0, 0, {255, 255, 255, 255}}, {7, 7, {255, 255, 255, 255}}, {8, 7, kClear}, {7, 8, kClear}}},
    {"Vs20InputsByUsageWithoutAFixedLocation", "vs_2_0\ndcl_position v0\ndcl_color v1\ndcl_tangent v2\nmov oPos, v0\nadd oD0, v1, v2\n",
     {}, {kFullQuad, Same({Color, 0}, {0.25f, 0, 0.5f, 0.5f}), Same({Tangent, 0}, {0.5f, 0.5f, 0, 0.5f})},
     {{8, 8, ToRgba({0.75f, 0.5f, 0.5f, 1})}}},
    {"Vs11LitFrcSltAndFog",
     "vs_1_1\ndcl_position v0\nmov oPos, v0\nlit r0, c0\nfrc r1.xy, c1\nslt r2, c2, c3\nmov r3.x, r0.z\n"
     "mov r3.y, r1.y\nmov r3.zw, r2\nmov oD0, r3\nmov oFog, c4.x\n",
     {{0.5f, 0.5f, 0, 2}, {1.25f, 2.75f, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 1}, {0.5f, 0, 0, 0}}, {kFullQuad},
     // (0.25, 0.75, 1, 1) fogged half way to the fog colour, black.
     {{8, 8, ToRgba({0.125f, 0.375f, 0.5f, 1})}}, {}, false, true},
    {"Vs20MovaRoundsAndAddressesConstants", "vs_2_0\ndcl_position v0\nmova a0.x, c0.x\nmov oPos, v0\nmov oD0, c1[a0.x]\n",
     {{1.6f, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, {kFullQuad}, {{8, 8, {0, 0, 255, 255}}}},
    {"Vs20RepCallsASubroutine",
     "vs_2_0\ndcl_position v0\ndefi i0, 4, 0, 1, 0\ndef c0, 0, 0, 0, 0\ndef c1, 0.125, 0.0625, 0, 0.25\n"
     "mov oPos, v0\nmov r0, c0\nrep i0\ncall l0\nendrep\nmov oD0, r0\nret\nlabel l0\nadd r0, r0, c1\nret\n",
     {}, {kFullQuad}, {{8, 8, ToRgba({0.5f, 0.25f, 0, 1})}}},
    {"Vs30PackedOutputsReachAPs30BySemantic",
     "vs_3_0\ndcl_position v0\ndcl_texcoord0 v1\ndcl_position o0\ndcl_texcoord0 o1.xy\ndcl_texcoord1 o1.zw\n"
     "dcl_color o2\ndef c0, 0.25, 0.5, 0.75, 1\nmov o0, v0\nmov o1.xy, v1\nmov o1.zw, c0.xxxy\nmov o2, c0\n",
     {}, {kFullQuad, Same({TexCoord, 0}, {0.125f, 0, 0, 0})}, {{8, 8, ToRgba({0.25f, 0.5f, 0.75f, 1})}}, {}, true},
    // Vertex shader 1.1 addresses relatively through a0.x without an address token; its mov
    // to a0 rounds down (MojoShader's assembler cannot write these).
    {"Vs11RelativeAddressing", "", {{1.7f, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}}, {kFullQuad},
     {{8, 8, {0, 255, 0, 255}}},
     {tokens::Vs(1, 1),
      tokens::Op(1), tokens::Dst(tokens::Address, 0, 0x1), tokens::Src(tokens::Const, 0, 0x00),        // mov a0.x, c0.x
      tokens::Op(1), tokens::Dst(tokens::AttrOut, 0), tokens::Src(tokens::Const, 1) | 0x2000,          // mov oD0, c[a0.x + 1]
      tokens::Op(1), tokens::Dst(tokens::RastOut, 0), tokens::Src(tokens::Input, 0), tokens::kEnd}},  // mov oPos, v0
};

class BytecodeVertices : public ShaderTest, public ::testing::WithParamInterface<VertexCase> {};

TEST_P(BytecodeVertices, CoverAndColourWhatTheShaderSays) {
  const VertexCase& c = GetParam();
  const gpu::TranslatedShader vertex = *c.assembly ? Translate(c.assembly) : Translate(tokens::Bytes(c.tokens));
  ASSERT_FALSE(vertex.glsl.empty());
  const std::string pixel = c.semanticPixelShader ? Translate(SemanticPixelShader()).glsl : GeneratedPixelShader(c.fog);
  const GLuint program = gl->Link(vertex.glsl, pixel);
  ASSERT_NE(program, 0u);
  if (!c.constants.empty()) gl->SetVec4s(program, vertex.floats.uniform, c.constants);

  std::vector<QuadAttribute> attributes;
  for (const VertexInput& input : c.inputs) {
    const auto bound = std::find_if(vertex.inputs.begin(), vertex.inputs.end(), [&](const gpu::ShaderInput& in) {
      return in.usage == input.usage.first && in.usageIndex == input.usage.second;
    });
    ASSERT_NE(bound, vertex.inputs.end()) << "the record has no input of usage " << int(input.usage.first);
    ASSERT_TRUE(bound->location.has_value());
    attributes.push_back({*bound->location, input.corners});
  }
  gl->DrawQuad(program, attributes);
  ExpectPixels(c.probes, vertex.glsl);
}

INSTANTIATE_TEST_SUITE_P(Cases, BytecodeVertices, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vanta::test
