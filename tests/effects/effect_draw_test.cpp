// Effects from files drawn through the device: parameters by name reach the shaders, defaults
// and annotations are read, textures reach their samplers, and the pass's states go away after
// the effect.
#include "tests/effects/effect_fixture.h"

namespace vanta::test {
namespace {

TEST_F(EffectTest, AFileColoursThePixelsAndConstantsByNameChangeThem) {
  auto effect = Make(EffectFileText("tint.fx"));
  ASSERT_TRUE(effect);
  const int wvp = effect->ParameterIndex("WorldViewProj");
  ASSERT_GE(wvp, 0);
  EXPECT_EQ(effect->Syntax().parameters[static_cast<std::size_t>(wvp)].semantic, "WORLDVIEWPROJECTION");
  ASSERT_TRUE(effect->SetMatrix(wvp, gpu::Matrix{}));
  DrawQuad(*effect);
  // The default { 1.0, 0.5, 0.25, 1.0 } times Strength 1.
  EXPECT_TRUE(ColourNear(Pixel(10, 10), Argb(255, 255, 128, 64), 2));

  ASSERT_TRUE(effect->SetValues(effect->ParameterIndex("Tint"), std::vector<float>{0, 1, 0.5f, 1}));
  ASSERT_TRUE(effect->SetValues(effect->ParameterIndex("Strength"), std::vector<float>{0.5f}));
  DrawQuad(*effect);
  EXPECT_TRUE(ColourNear(Pixel(10, 10), Argb(128, 0, 128, 64), 2));

  // A matrix that halves x and moves it right: only the right half is drawn.
  gpu::Matrix half;
  half.m[0][0] = 0.5f;
  half.m[3][0] = 0.5f;
  effect->SetMatrix(wvp, half);
  Clear(0);
  DrawQuad(*effect);
  EXPECT_EQ(Pixel(20, 24), 0u);
  EXPECT_TRUE(ColourNear(Pixel(40, 24), Argb(128, 0, 128, 64), 2));
}

TEST_F(EffectTest, AByteOrderMarkAtTheStartIsSkipped) {
  auto effect = Make("\xEF\xBB\xBF" + EffectFileText("tint.fx"));
  ASSERT_TRUE(effect);
  effect->SetMatrix(effect->ParameterIndex("WorldViewProj"), gpu::Matrix{});
  DrawQuad(*effect);
  EXPECT_TRUE(ColourNear(Pixel(10, 10), Argb(255, 255, 128, 64), 2));
}

TEST_F(EffectTest, TexturesReachTheSamplerWithItsStates) {
  auto effect = Make(EffectFileText("tint.fx"));
  ASSERT_TRUE(effect);
  ASSERT_TRUE(effect->SetTechnique("Pictured"));
  EXPECT_FALSE(effect->SetTechnique("Missing"));
  EXPECT_EQ(effect->Technique(), 1);
  effect->SetMatrix(effect->ParameterIndex("WorldViewProj"), gpu::Matrix{});
  effect->SetValues(effect->ParameterIndex("Tint"), std::vector<float>{1, 1, 1, 1});
  // Left column red, right column blue; point filtering keeps the halves sharp.
  ASSERT_TRUE(effect->SetTexture(effect->ParameterIndex("Picture"), MakeTexture(2, 1, {0xFFFF0000, 0xFF0000FF})));
  DrawQuad(*effect);
  EXPECT_TRUE(ColourNear(Pixel(5, 24), 0xFFFF0000, 1));
  EXPECT_TRUE(ColourNear(Pixel(58, 24), 0xFF0000FF, 1));
  const auto& annotations = effect->Syntax().parameters[static_cast<std::size_t>(effect->ParameterIndex("Picture"))].annotations;
  ASSERT_EQ(annotations.size(), 1u);
  EXPECT_EQ(annotations[0].name, "ResourceName");
  EXPECT_EQ(annotations[0].text, "picture.png");
}

TEST_F(EffectTest, StatesOfThePassAreGoneAfterTheEffect) {
  auto effect = Make(EffectFileText("tint.fx"));
  ASSERT_TRUE(effect);
  Set(gpu::rs::CullMode, gpu::cull::CCW);
  effect->SetMatrix(effect->ParameterIndex("WorldViewProj"), gpu::Matrix{});
  DrawQuad(*effect);
  std::uint32_t cull = 0;
  device->GetRenderState(gpu::rs::CullMode, cull);
  EXPECT_EQ(cull, gpu::cull::CCW);
  gpu::VertexShader* shader = nullptr;
  device->GetVertexShader(shader);
  EXPECT_EQ(shader, nullptr);
  // Drawing goes on with the generated stages.
  Clear(0);
  device->SetFVF(kColourVertexFvf);
  Draw(Quad(0, 0, kWidth, kHeight, 0xFF00FF00));
  EXPECT_EQ(Pixel(10, 10), 0xFF00FF00u);
}

TEST_F(EffectTest, CompileArgumentsReachUniformParameters) {
  auto effect = Make(EffectFileText("arguments.fx"));
  ASSERT_TRUE(effect);
  effect->SetMatrix(effect->ParameterIndex("WorldViewProj"), gpu::Matrix{});
  struct Case {
    const char* technique;
    int emptyX, drawnX;  // a column left clear, one drawn
    std::uint32_t colour;
  };
  // Shifted half a width right (the left quarter stays clear), red full; shifted and mirrored
  // (the right quarter clear), blue full.
  for (const Case& c : {Case{"Shifted", 8, 56, Argb(255, 255, 128, 64)}, Case{"Mirrored", 56, 8, Argb(255, 0, 128, 255)}}) {
    SCOPED_TRACE(c.technique);
    ASSERT_TRUE(effect->SetTechnique(c.technique));
    Clear(0);
    DrawQuad(*effect);
    EXPECT_EQ(Pixel(c.emptyX, 24), 0u);
    EXPECT_TRUE(ColourNear(Pixel(c.drawnX, 24), c.colour, 2));
  }
}

}  // namespace
}  // namespace vanta::test
