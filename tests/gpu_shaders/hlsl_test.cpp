// HLSL of the Direct3D 9 era through glslang, SPIRV-Cross and the stage interface: drawn next to
// the generated fixed-function stages (or another compiled stage), with globals written into the
// uniform block where the compiler's table says they are, and judged by the pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfxutil/hlsl_shader.h"
#include "tests/gpu_shaders/shader_fixture.h"

namespace vanta::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};
constexpr GLuint kVertexBlock = 1, kPixelBlock = 2;

gfxutil::HlslShader Compile(const std::string& source, const char* profile, const char* entry = "main") {
  auto compiled = gfxutil::CompileHlsl(source, entry, profile);
  if (!compiled) {
    ADD_FAILURE() << compiled.error() << "\n" << source;
    return {};
  }
  return std::move(compiled).value();
}

const gfxutil::HlslUniform* Find(const gfxutil::HlslShader& shader, const std::string& name) {
  for (const gfxutil::HlslUniform& u : shader.uniforms) {
    if (u.name == name) return &u;
  }
  ADD_FAILURE() << "no uniform " << name;
  return nullptr;
}

// The stage's block with `values` stored at the named globals.
std::vector<std::uint8_t> Block(const gfxutil::HlslShader& shader, const std::vector<std::pair<std::string, Vec4>>& values) {
  std::vector<std::uint8_t> bytes(shader.shader.registerBlock.size);
  for (const auto& [name, value] : values) {
    if (const gfxutil::HlslUniform* u = Find(shader, name)) {
      std::memcpy(bytes.data() + u->offset, value.data(), std::min<std::size_t>(u->size, 16));
    }
  }
  return bytes;
}

struct PixelCase {
  const char* name;
  const char* source;
  std::vector<std::pair<std::string, Vec4>> globals;
  Vec4 diffuse;
  std::vector<Probe> probes;
};

const PixelCase kPixelCases[] = {
    {"GlobalColour", "float4 Colour;\nfloat4 main() : COLOR { return Colour; }\n", {{"Colour", {0.25f, 0.5f, 0.75f, 1}}},
     {1, 1, 1, 1}, {{8, 8, {64, 128, 191, 255}}}},
    {"Tex2DAtItsCoordinates",
     "sampler2D Base : register(s1);\nfloat4 main(float2 uv : TEXCOORD0) : COLOR { return tex2D(Base, uv); }\n", {},
     {1, 1, 1, 1}, {{4, 4, kRed}, {12, 4, kGreen}, {4, 12, kBlue}}},
    {"IntrinsicsOnTheDiffuseColour",
     "float4 main(float4 c : COLOR0) : COLOR {\n"
     "  return float4(saturate(c.r * 8), lerp(0.25, 0.75, c.g), dot(c.rgb, float3(0.5, 0.5, 0)), c.a);\n}\n",
     {}, {0.25f, 0.5f, 0.5f, 1}, {{8, 8, ToRgba({1, 0.5f, 0.375f, 1})}}},
    {"VposAndVface",
     "float4 main(float2 p : VPOS, float face : VFACE) : COLOR { return float4(p / 16, face > 0 ? 1 : 0, 1); }\n", {},
     {1, 1, 1, 1}, {{3, 5, ToRgba({3 / 16.0f, 5 / 16.0f, 1, 1})}}},
};

class HlslPixels : public ShaderTest, public ::testing::WithParamInterface<PixelCase> {
 protected:
  void SetUp() override {
    ShaderTest::SetUp();
    gl->Texture2D(1, 2, 2, {kRed, kGreen, kBlue, {255, 255, 255, 128}});
  }
};

TEST_P(HlslPixels, DrawWhatTheSourceSays) {
  const PixelCase& c = GetParam();
  const gfxutil::HlslShader pixel = Compile(c.source, "ps_2_0");
  ASSERT_FALSE(pixel.shader.glsl.empty());
  const GLuint program = gl->Link(GeneratedVertexShader(), pixel.shader.glsl);
  ASSERT_NE(program, 0u);
  if (!pixel.shader.registerBlock.name.empty()) gl->SetBlock(program, pixel.shader.registerBlock.name, Block(pixel, c.globals), kPixelBlock);
  for (const gpu::ShaderSampler& s : pixel.shader.samplers) gl->SetInt(program, s.name, static_cast<int>(s.registerIndex));
  gl->DrawQuad(program, {ScreenPositions(), Constant(gpu::attribute::Diffuse, c.diffuse), FrameCoordinates(0)});
  ExpectPixels(c.probes, pixel.shader.glsl);
}

INSTANTIATE_TEST_SUITE_P(Cases, HlslPixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The scale-and-translate matrix x' = 0.5 x - 0.5 in Direct3D's row-vector form (translation
// in the fourth row), row by row.
constexpr float kLeftHalf[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5f, 0, 0, 1};

struct VertexCase {
  const char* name;
  const char* source;
  const char* profile;
  std::vector<Probe> probes;
};

const VertexCase kVertexCases[] = {
    {"MulByAColumnMajorMatrix",
     "float4x4 WorldViewProj;\nfloat4 Tint;\n"
     "struct VS_OUT { float4 pos : POSITION; float4 colour : COLOR0; };\n"
     "VS_OUT main(float4 pos : POSITION) { VS_OUT o; o.pos = mul(pos, WorldViewProj); o.colour = Tint; return o; }\n",
     "vs_2_0", {{3, 8, kGreen}, {12, 8, kClear}}},
    {"MulByARowMajorMatrix",
     "row_major float4x4 WorldViewProj;\nfloat4 Tint;\n"
     "void main(float4 pos : POSITION, out float4 oPos : POSITION, out float4 colour : COLOR0) {\n"
     "  oPos = mul(pos, WorldViewProj); colour = Tint; }\n",
     "vs_3_0", {{3, 8, kGreen}, {12, 8, kClear}}},
};

class HlslVertices : public ShaderTest, public ::testing::WithParamInterface<VertexCase> {};

TEST_P(HlslVertices, TransformByMatricesStoredFromTheTable) {
  const VertexCase& c = GetParam();
  const gfxutil::HlslShader vertex = Compile(c.source, c.profile);
  ASSERT_FALSE(vertex.shader.glsl.empty());
  const GLuint program = gl->Link(vertex.shader.glsl, GeneratedPixelShader());
  ASSERT_NE(program, 0u);
  std::vector<std::uint8_t> block = Block(vertex, {{"Tint", {0, 1, 0, 1}}});
  const gfxutil::HlslUniform* matrix = Find(vertex, "WorldViewProj");
  ASSERT_NE(matrix, nullptr);
  gfxutil::StoreMatrix(*matrix, 0, kLeftHalf, block);
  gl->SetBlock(program, vertex.shader.registerBlock.name, block, kVertexBlock);
  ASSERT_EQ(vertex.shader.inputs.size(), 1u);
  gl->DrawQuad(program, {{*vertex.shader.inputs[0].location, {{{-1, 1, 0.5f, 1}, {1, 1, 0.5f, 1}, {-1, -1, 0.5f, 1}, {1, -1, 0.5f, 1}}}}});
  ExpectPixels(c.probes, vertex.shader.glsl);
}

INSTANTIATE_TEST_SUITE_P(Cases, HlslVertices, ::testing::ValuesIn(kVertexCases),
                         [](const auto& param) { return std::string(param.param.name); });

class HlslStages : public ShaderTest {};

// Out parameters, inputs without a fixed location and a texture coordinate the pixel stage
// reads by semantic; the edges at D3D screen 7.25 need the half-pixel mapping and the flip.
TEST_F(HlslStages, LinkBySemanticAndFollowDirect3DClipSpace) {
  const gfxutil::HlslShader vertex = Compile(
      "void main(float4 pos : POSITION, float3 t : TANGENT, float3 n : NORMAL,\n"
      "          out float4 oPos : POSITION, out float4 uv : TEXCOORD1) {\n"
      "  oPos = pos; uv = float4(t + n, 1); }\n",
      "vs_2_0");
  const gfxutil::HlslShader pixel =
      Compile("float4 main(float4 uv : TEXCOORD1) : COLOR { return uv; }\n", "ps_2_0");
  ASSERT_EQ(vertex.shader.inputs.size(), 3u);
  const GLuint program = gl->Link(vertex.shader.glsl, pixel.shader.glsl);
  ASSERT_NE(program, 0u);
  const float right = -1 + 2 * 7.25f / 16, bottom = 1 - 2 * 7.25f / 16;
  gl->DrawQuad(program, {{*vertex.shader.inputs[0].location,
                          {{{-1.25f, 1.25f, 0.5f, 1}, {right, 1.25f, 0.5f, 1}, {-1.25f, bottom, 0.5f, 1}, {right, bottom, 0.5f, 1}}}},
                         Constant(*vertex.shader.inputs[1].location, {0.25f, 0, 0.5f, 0}),
                         Constant(*vertex.shader.inputs[2].location, {0, 0.5f, 0.25f, 0})});
  EXPECT_TRUE(RgbaNear(gl->Pixel(0, 0), ToRgba({0.25f, 0.5f, 0.75f, 1})));
  EXPECT_TRUE(RgbaNear(gl->Pixel(7, 7), ToRgba({0.25f, 0.5f, 0.75f, 1})));
  EXPECT_TRUE(RgbaNear(gl->Pixel(8, 7), kClear));
  EXPECT_TRUE(RgbaNear(gl->Pixel(7, 8), kClear));
  EXPECT_EQ(vertex.shader.inputs[1].usage, gpu::declusage::Tangent);
  EXPECT_EQ(vertex.shader.inputs[2].location, gpu::attribute::Normal);
}

TEST(HlslUniforms, TheTableIsDirect3DsRegisterLayout) {
  auto compiled = gfxutil::CompileHlsl(
      "float4x3 Bones[2];\nrow_major float3x4 R;\nfloat2 Offset;\nfloat Pad;\nbool Flag;\nint Count;\n"
      "float4 main(float4 pos : POSITION) : POSITION {\n"
      "  return float4(mul(pos, Bones[1]) + mul(R, pos), 1) + float4(Offset, Pad, Flag ? Count : 0); }\n",
      "main", "vs_2_0");
  ASSERT_TRUE(compiled) << compiled.error();
  const gfxutil::HlslShader& s = compiled.value();
  EXPECT_EQ(s.shader.registerBlock.name, "vs_Globals");
  const struct {
    const char* name;
    std::uint32_t offset, registerIndex, rows, columns, elements;
    bool columnMajor;
    gfxutil::HlslType type;
  } expected[] = {
      {"Bones", 0, 0, 4, 3, 2, true, gfxutil::HlslType::Float},   // three registers (columns) each
      {"R", 96, 6, 3, 4, 0, false, gfxutil::HlslType::Float},     // three registers (rows)
      {"Offset", 144, 9, 1, 2, 0, false, gfxutil::HlslType::Float},
      {"Pad", 152, 9, 1, 1, 0, false, gfxutil::HlslType::Float},  // packed behind Offset
      {"Flag", 156, 9, 1, 1, 0, false, gfxutil::HlslType::Bool},
      {"Count", 160, 10, 1, 1, 0, false, gfxutil::HlslType::Int},
  };
  ASSERT_EQ(s.uniforms.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const gfxutil::HlslUniform& u = s.uniforms[i];
    SCOPED_TRACE(u.name);
    EXPECT_EQ(u.name, expected[i].name);
    EXPECT_EQ(u.offset, expected[i].offset);
    EXPECT_EQ(u.registerIndex, expected[i].registerIndex);
    EXPECT_EQ(u.rows, expected[i].rows);
    EXPECT_EQ(u.columns, expected[i].columns);
    EXPECT_EQ(u.elements, expected[i].elements);
    EXPECT_EQ(u.columnMajor, expected[i].columnMajor);
    EXPECT_EQ(u.type, expected[i].type);
  }
  EXPECT_EQ(s.uniforms[0].arrayStride, 48u);
}

struct RefusedCase {
  const char* name;
  const char* source;
  const char* profile;
  const char* entry;
  const char* error;  // a part of the message
};

const RefusedCase kRefused[] = {
    {"SyntaxError", "float4 main() : COLOR { return float4(1, 1, 1, 1) }\n", "ps_2_0", "main", "ERROR"},
    {"EffectTechnique",
     "float4 main() : COLOR { return 1; }\ntechnique T { pass P { PixelShader = compile ps_2_0 main(); } }\n",
     "ps_2_0", "main", "ERROR"},
    {"SamplerStateInitialiser",
     "texture T;\nsampler2D S = sampler_state { Texture = <T>; };\n"
     "float4 main(float2 uv : TEXCOORD0) : COLOR { return tex2D(S, uv); }\n",
     "ps_2_0", "main", "ERROR"},
    {"UnknownProfile", "float4 main() : COLOR { return 1; }\n", "ps_4_0", "main", "unknown profile"},
    {"MissingEntryPoint", "float4 main() : COLOR { return 1; }\n", "ps_2_0", "PixelMain", "no entry point"},
    {"OutputWithoutADirect3D9Semantic", "float4 main(float4 p : POSITION) : SV_Position { return p; }\n"
     "float4 other(float4 p : POSITION) : WHATEVER { return p; }\n", "vs_2_0", "other", "semantic"},
    {"VertexShaderWithoutAPosition", "float4 main(float4 p : POSITION) : COLOR0 { return p; }\n", "vs_2_0", "main",
     "POSITION"},
};

class HlslRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HlslRefused, WithTheReason) {
  const RefusedCase& c = GetParam();
  const auto result = gfxutil::CompileHlsl(c.source, c.entry, c.profile);
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
}

INSTANTIATE_TEST_SUITE_P(Cases, HlslRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vanta::test
