// Shader objects on the device: bytecode from an independent assembler and compiled HLSL, each
// stage alone next to the generated other stage or both together, reading the constant
// registers the device holds, with the fixed-function ends (alpha test) still applied after a
// pixel shader, and recorded in state blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfxutil/hlsl_shader.h"
#include "tests/gpu_render/render_fixture.h"
#include "tests/gpu_shaders/assembler.h"

namespace vanta::test {
namespace {

// XYZ | DIFFUSE, for shaders that transform positions themselves.
struct ModelVertex {
  float x, y, z;
  std::uint32_t diffuse;
};
constexpr std::uint32_t kModelVertexFvf = gpu::fvf::XYZ | gpu::fvf::Diffuse;

// Clip space x -1..0, y -1..1: the left half of the target.
const std::vector<ModelVertex> kLeftHalf = {{-1, 1, 0.5f, 0xFFFFFFFF}, {0, 1, 0.5f, 0xFFFFFFFF},
                                            {-1, -1, 0.5f, 0xFFFFFFFF}, {0, 1, 0.5f, 0xFFFFFFFF},
                                            {0, -1, 0.5f, 0xFFFFFFFF}, {-1, -1, 0.5f, 0xFFFFFFFF}};

// Column-major registers of a row-vector matrix that moves x by +0.5: what a program gives
// Set...ConstantF for `mul(position, matrix)` or `m4x4`.
constexpr std::array<float, 16> kShiftHalfRight = {1, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class ShaderObjectTest : public RenderTest {
 protected:
  gpu::VertexShader* Vertex(const std::vector<std::uint8_t>& bytes) {
    gpu::VertexShader* shader = nullptr;
    EXPECT_EQ(device->CreateVertexShader(bytes.data(), bytes.size(), shader), gpu::Result::Ok);
    if (shader) owned.push_back(shader);
    return shader;
  }
  gpu::PixelShader* Pixel(const std::vector<std::uint8_t>& bytes) {
    gpu::PixelShader* shader = nullptr;
    EXPECT_EQ(device->CreatePixelShader(bytes.data(), bytes.size(), shader), gpu::Result::Ok);
    if (shader) owned.push_back(shader);
    return shader;
  }
  void PixelConstant(std::uint32_t n, std::array<float, 4> value) {
    ASSERT_EQ(device->SetPixelShaderConstantF(n, value.data(), 1), gpu::Result::Ok);
  }
  void DrawModel(const std::vector<ModelVertex>& vertices) {
    device->SetFVF(kModelVertexFvf);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList,
                                      static_cast<std::uint32_t>(vertices.size() / 3),
                                      vertices.data(), sizeof(ModelVertex)),
              gpu::Result::Ok);
  }
  // Whether pixel row 24 is drawn from x 16 to 47 and nowhere else, as the left-half quad
  // moved right by half the clip space is.
  void ExpectShiftedHalf(std::uint32_t colour) {
    EXPECT_EQ(RenderTest::Pixel(10, 24), 0u);
    EXPECT_TRUE(ColourNear(RenderTest::Pixel(20, 24), colour, 2));
    EXPECT_TRUE(ColourNear(RenderTest::Pixel(44, 24), colour, 2));
    EXPECT_EQ(RenderTest::Pixel(54, 24), 0u);
  }
};

constexpr const char* kTransformVertexShader =
    "vs_2_0\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "m4x4 oPos, v0, c0\n"
    "mul oD0, v1, c4\n";

TEST_F(ShaderObjectTest, BytecodeStagesReadTheDeviceRegisters) {
  ASSERT_EQ(device->SetVertexShader(Vertex(Assemble(kTransformVertexShader))), gpu::Result::Ok);
  ASSERT_EQ(device->SetPixelShader(Pixel(Assemble("ps_2_0\ndcl v0\nmul r0, v0, c2\nmov oC0, r0\n"))),
            gpu::Result::Ok);
  ASSERT_EQ(device->SetVertexShaderConstantF(0, kShiftHalfRight.data(), 4), gpu::Result::Ok);
  const float tint[4] = {1, 0.5f, 1, 1};
  ASSERT_EQ(device->SetVertexShaderConstantF(4, tint, 1), gpu::Result::Ok);
  PixelConstant(2, {0.25f, 1, 0, 1});
  DrawModel(kLeftHalf);
  ExpectShiftedHalf(Argb(255, 64, 128, 0));

  // Registers set after the first draw reach the next one.
  PixelConstant(2, {0, 0, 1, 1});
  Clear(0);
  DrawModel(kLeftHalf);
  ExpectShiftedHalf(Argb(255, 0, 0, 255));
}

TEST_F(ShaderObjectTest, EachStageLinksWithTheGeneratedOtherStage) {
  // A pixel shader after the generated vertex stage: texture times a register.
  gpu::Texture* texture = MakeTexture(1, 1, {0xFF80FF40});
  ASSERT_EQ(device->SetTexture(0, texture), gpu::Result::Ok);
  device->SetPixelShader(Pixel(Assemble(
      "ps_2_0\ndcl t0.xy\ndcl_2d s0\ntexld r0, t0, s0\nmul r0, r0, c1\nmov oC0, r0\n")));
  PixelConstant(1, {1, 0.5f, 1, 1});
  FillScreen(0xFFFFFFFF);
  EXPECT_TRUE(ColourNear(RenderTest::Pixel(30, 20), Argb(255, 128, 128, 64), 2));

  // A vertex shader before the generated pixel stage, which modulates texture and diffuse.
  device->SetPixelShader(nullptr);
  device->SetTexture(0, nullptr);
  device->SetVertexShader(Vertex(Assemble(kTransformVertexShader)));
  device->SetVertexShaderConstantF(0, kShiftHalfRight.data(), 4);
  const float green[4] = {0, 1, 0, 1};
  device->SetVertexShaderConstantF(4, green, 1);
  Clear(0);
  DrawModel(kLeftHalf);
  ExpectShiftedHalf(0xFF00FF00);
}

TEST_F(ShaderObjectTest, BoolAndIntRegistersSteerFlowControl) {
  device->SetPixelShader(Pixel(Assemble(
      "ps_3_0\n"
      "mov r0, c2\n"
      "rep i0\n"
      "  add r0, r0, c3\n"
      "endrep\n"
      "if b3\n"
      "  mov r0.b, c3.r\n"
      "endif\n"
      "mov oC0, r0\n")));
  PixelConstant(2, {0, 0, 0, 1});
  PixelConstant(3, {0.25f, 0, 0, 0});
  struct Case {
    std::int32_t repeats, flag;
    std::uint32_t colour;
  };
  for (const Case& c : {Case{2, 0, Argb(255, 128, 0, 0)}, Case{3, 0, Argb(255, 191, 0, 0)},
                        Case{1, 1, Argb(255, 64, 0, 64)}}) {
    SCOPED_TRACE(testing::Message() << c.repeats << " repeats, flag " << c.flag);
    const std::int32_t loop[4] = {c.repeats, 0, 0, 0};
    ASSERT_EQ(device->SetPixelShaderConstantI(0, loop, 1), gpu::Result::Ok);
    ASSERT_EQ(device->SetPixelShaderConstantB(3, &c.flag, 1), gpu::Result::Ok);
    Clear(0);
    FillScreen(0xFFFFFFFF);
    EXPECT_TRUE(ColourNear(RenderTest::Pixel(30, 20), c.colour, 2));
  }
}

TEST_F(ShaderObjectTest, AlphaTestStillCutsAfterAPixelShader) {
  device->SetPixelShader(Pixel(Assemble("ps_2_0\nmov oC0, c0\n")));
  Set(gpu::rs::AlphaTestEnable, 1);
  Set(gpu::rs::AlphaFunc, gpu::cmp::Greater);
  Set(gpu::rs::AlphaRef, 0x80);
  PixelConstant(0, {1, 1, 1, 0.25f});
  FillScreen(0xFFFFFFFF);
  EXPECT_EQ(RenderTest::Pixel(30, 20), 0u);
  PixelConstant(0, {1, 1, 1, 0.75f});
  FillScreen(0xFFFFFFFF);
  EXPECT_TRUE(ColourNear(RenderTest::Pixel(30, 20), Argb(191, 255, 255, 255), 2));
}

TEST_F(ShaderObjectTest, CompiledHlslReadsGlobalsFromTheRegisters) {
  auto compiledVertex = gfxutil::CompileHlsl(
      "float4x4 Move;\n"
      "struct Out { float4 position : POSITION; float4 colour : COLOR0; };\n"
      "Out main(float4 p : POSITION, float4 c : COLOR0) {\n"
      "  Out o; o.position = mul(p, Move); o.colour = c; return o;\n"
      "}\n",
      "main", "vs_2_0");
  auto compiledPixel = gfxutil::CompileHlsl(
      "float4 Pad; float4 Tint;\n"
      "float4 main(float4 c : COLOR0) : COLOR { return c * Tint; }\n",
      "main", "ps_2_0");
  ASSERT_TRUE(compiledVertex) << compiledVertex.error();
  ASSERT_TRUE(compiledPixel) << compiledPixel.error();
  const gfxutil::HlslShader& vertex = compiledVertex.value();
  const gfxutil::HlslShader& pixel = compiledPixel.value();
  gpu::VertexShader* vs = nullptr;
  gpu::PixelShader* ps = nullptr;
  ASSERT_EQ(device->CreateVertexShader(vertex.shader, vs), gpu::Result::Ok);
  owned.push_back(vs);
  ASSERT_EQ(device->CreatePixelShader(pixel.shader, ps), gpu::Result::Ok);
  owned.push_back(ps);
  device->SetVertexShader(vs);
  device->SetPixelShader(ps);
  ASSERT_EQ(pixel.uniforms.size(), 2u);
  ASSERT_EQ(pixel.uniforms[1].name, "Tint");
  device->SetVertexShaderConstantF(vertex.uniforms[0].registerIndex, kShiftHalfRight.data(), 4);
  PixelConstant(pixel.uniforms[1].registerIndex, {0, 1, 0.5f, 1});
  DrawModel(kLeftHalf);
  ExpectShiftedHalf(Argb(255, 0, 255, 128));
}

TEST_F(ShaderObjectTest, BadStreamsAndRegistersOutOfRangeAreRefused) {
  gpu::VertexShader* vs = nullptr;
  gpu::PixelShader* ps = nullptr;
  const std::vector<std::uint8_t> pixelCode = Assemble("ps_2_0\nmov oC0, c0\n");
  EXPECT_EQ(device->CreateVertexShader(pixelCode.data(), pixelCode.size(), vs), gpu::Result::InvalidCall);
  EXPECT_EQ(device->CreatePixelShader(pixelCode.data(), pixelCode.size() - 4, ps), gpu::Result::InvalidCall);
  const std::uint8_t garbage[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(device->CreatePixelShader(garbage, sizeof garbage, ps), gpu::Result::InvalidCall);
  EXPECT_EQ(vs, nullptr);
  EXPECT_EQ(ps, nullptr);

  std::vector<float> floats(4 * 2);
  std::int32_t ints[8] = {};
  EXPECT_EQ(device->SetVertexShaderConstantF(gpu::shaderconst::VertexFloats - 1, floats.data(), 2),
            gpu::Result::InvalidCall);
  EXPECT_EQ(device->SetPixelShaderConstantF(gpu::shaderconst::PixelFloats - 1, floats.data(), 2),
            gpu::Result::InvalidCall);
  EXPECT_EQ(device->SetPixelShaderConstantI(gpu::shaderconst::Ints - 1, ints, 2), gpu::Result::InvalidCall);
  EXPECT_EQ(device->GetVertexShaderConstantB(gpu::shaderconst::Bools, ints, 1), gpu::Result::InvalidCall);
}

TEST_F(ShaderObjectTest, StateBlocksRecordShadersAndRegisters) {
  gpu::PixelShader* red = Pixel(Assemble("ps_2_0\nmov oC0, c0\n"));
  ASSERT_EQ(device->BeginStateBlock(), gpu::Result::Ok);
  device->SetPixelShader(red);
  PixelConstant(0, {1, 0, 0, 1});
  gpu::StateBlock* block = nullptr;
  ASSERT_EQ(device->EndStateBlock(block), gpu::Result::Ok);
  owned.push_back(block);

  device->SetPixelShader(nullptr);
  PixelConstant(0, {0, 0, 1, 1});
  ASSERT_EQ(block->Apply(), gpu::Result::Ok);
  gpu::PixelShader* current = nullptr;
  ASSERT_EQ(device->GetPixelShader(current), gpu::Result::Ok);
  EXPECT_EQ(current, red);
  if (current) current->Release();
  float value[4] = {};
  ASSERT_EQ(device->GetPixelShaderConstantF(0, value, 1), gpu::Result::Ok);
  EXPECT_EQ(value[0], 1.0f);
  EXPECT_EQ(value[2], 0.0f);
  FillScreen(0xFFFFFFFF);
  EXPECT_TRUE(ColourNear(RenderTest::Pixel(30, 20), 0xFFFF0000));
}

}  // namespace
}  // namespace vanta::test
