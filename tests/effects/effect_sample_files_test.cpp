// Shader files written by others for Direct3D 9 programs (the HLSL and assembly samples shipped
// with another engine's documentation, tools/packages.txt: libirrlicht-doc), loaded unchanged
// and drawn: a lit, textured quad whose pixels follow the light.
#include <fstream>
#include <sstream>

#include "platform/gfxutil/shader_assembly.h"
#include "tests/effects/effect_fixture.h"

namespace vanta::test {
namespace {

const std::string kSamples = "/usr/share/doc/libirrlicht-dev/media/";

std::string SampleText(const std::string& name) {
  std::ifstream file(kSamples + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Both kinds of sample read the same light: its position and colour, and matrices that are
// all the identity here, so a quad given in clip space stays where it is.
constexpr float kLightInFront[3] = {0, 0, -10}, kLightBeside[3] = {100, 0, 0.5f};
constexpr float kLightColour[4] = {0.25f, 0.125f, 0.0625f, 0.25f};

class SampleFileTest : public EffectTest {
 protected:
  struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t colour;
    float u, v;
  };

  void SetUp() override {
    EffectTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(SampleText("d3d9.hlsl").empty()) << "libirrlicht-doc is not installed";
    // Left column white, right column blue, on stage 0 where the samples' samplers read.
    device->SetTexture(0, MakeTexture(2, 1, {0xFFFFFFFF, 0xFF0000FF}));
  }

  // The whole target, facing the camera (normal -z), through whatever shaders are set.
  void DrawLitQuad() {
    const LitVertex quad[6] = {{-1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 0},  {1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 1, 0},
                               {-1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 1}, {1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 1, 0},
                               {1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 1, 1},  {-1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 1}};
    device->SetFVF(gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Diffuse | gpu::fvf::Tex(1));
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList, 2, quad, sizeof(LitVertex)), gpu::Result::Ok);
  }

  // The assembly samples' registers: c0-c3 the inverse world, c4-c7 world x view x projection,
  // c8 the light's position, c9 its colour, c10-c13 the world.
  void SetAssemblyConstants(const float* light) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device->SetVertexShaderConstantF(0, identity, 4);
    device->SetVertexShaderConstantF(4, identity, 4);
    const float position[4] = {light[0], light[1], light[2], 1};
    device->SetVertexShaderConstantF(8, position, 1);
    device->SetVertexShaderConstantF(9, kLightColour, 1);
    device->SetVertexShaderConstantF(10, identity, 4);
  }

  void UseAssembly(const std::string& vertexFile, const std::string& pixelFile) {
    auto vertex = gfxutil::AssembleShader(SampleText(vertexFile));
    auto pixel = gfxutil::AssembleShader(SampleText(pixelFile));
    ASSERT_TRUE(vertex) << vertex.error();
    ASSERT_TRUE(pixel) << pixel.error();
    gpu::VertexShader* vs = nullptr;
    gpu::PixelShader* ps = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vertex.value().data(), vertex.value().size(), vs), gpu::Result::Ok);
    ASSERT_EQ(device->CreatePixelShader(pixel.value().data(), pixel.value().size(), ps), gpu::Result::Ok);
    device->SetVertexShader(vs);
    device->SetPixelShader(ps);
    vs->Release();
    ps->Release();
  }
};

// Four times the light's colour on white, and only its blue part on blue.
const std::uint32_t kLitWhite = Argb(255, 255, 128, 64), kLitBlue = Argb(255, 0, 0, 64);

TEST_F(SampleFileTest, AssemblyShadersLightATexturedQuad) {
  UseAssembly("d3d9.vsh", "d3d9.psh");
  if (HasFatalFailure()) return;
  SetAssemblyConstants(kLightInFront);
  Clear(0xFF202020);
  DrawLitQuad();
  EXPECT_TRUE(ColourNear(Pixel(5, 24), kLitWhite, 3));
  EXPECT_TRUE(ColourNear(Pixel(58, 24), kLitBlue, 3));

  // A light in the quad's plane leaves it dark.
  SetAssemblyConstants(kLightBeside);
  DrawLitQuad();
  EXPECT_TRUE(ColourNear(Pixel(5, 24), Argb(0, 0, 0, 0), 3));
}

TEST_F(SampleFileTest, TheOlderPixelShaderGivesTheSamePixels) {
  UseAssembly("d3d9.vsh", "d3d8.psh");
  if (HasFatalFailure()) return;
  SetAssemblyConstants(kLightInFront);
  DrawLitQuad();
  EXPECT_TRUE(ColourNear(Pixel(5, 24), kLitWhite, 3));
  EXPECT_TRUE(ColourNear(Pixel(58, 24), kLitBlue, 3));
}

TEST_F(SampleFileTest, AVertexShaderWithoutDeclarationsPlacesTheQuad) {
  // Without dcl_ lines the inputs follow the default register mapping, which this sample was
  // not written for: only its position is certain, so only the covered pixels are checked.
  UseAssembly("d3d8.vsh", "d3d8.psh");
  if (HasFatalFailure()) return;
  SetAssemblyConstants(kLightInFront);
  Clear(0xFF202020);
  DrawLitQuad();
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{62, 46}, std::pair{32, 24}})
    EXPECT_NE(Pixel(x, y), 0xFF202020u) << x << "," << y;
}

TEST_F(SampleFileTest, HlslSampleIncludedByAnEffectLightsTheQuad) {
  // The sample has functions and globals but no technique: an effect of ours includes it.
  const std::string text =
      "#include \"d3d9.hlsl\"\n"
      "technique Sample { pass P {\n"
      "  VertexShader = compile vs_1_1 vertexMain();\n"
      "  PixelShader = compile ps_1_1 pixelMain(); } }\n";
  auto made = gfxutil::Effect::Create(*device, text, "", [](std::string_view name, std::string_view) {
    return std::optional<gfxutil::IncludedFile>({kSamples + std::string(name), SampleText(std::string(name))});
  });
  ASSERT_TRUE(made) << made.error();
  gfxutil::Effect& effect = *made.value();
  for (const char* matrix : {"mWorldViewProj", "mInvWorld", "mTransWorld"})
    ASSERT_TRUE(effect.SetMatrix(effect.ParameterIndex(matrix), gpu::Matrix{})) << matrix;
  ASSERT_TRUE(effect.SetValues(effect.ParameterIndex("mLightColor"), kLightColour));
  for (const float* light : {kLightInFront, kLightBeside}) {
    ASSERT_TRUE(effect.SetValues(effect.ParameterIndex("mLightPos"), std::span<const float>(light, 3)));
    Clear(0xFF202020);
    const int passes = effect.Begin();
    ASSERT_EQ(passes, 1);
    ASSERT_TRUE(effect.BeginPass(0));
    DrawLitQuad();
    effect.End();
    // This sample writes the colour's alpha as 0.
    if (light == kLightInFront) {
      EXPECT_TRUE(ColourNear(Pixel(5, 24), kLitWhite & 0x00FFFFFF, 3));
      EXPECT_TRUE(ColourNear(Pixel(58, 24), kLitBlue & 0x00FFFFFF, 3));
    } else {
      EXPECT_TRUE(ColourNear(Pixel(5, 24), 0, 3));
    }
  }
}

}  // namespace
}  // namespace vanta::test
