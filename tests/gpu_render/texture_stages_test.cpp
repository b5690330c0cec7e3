// Texture stages: each operation and argument modifier against the documented formula computed
// here, the temp register, and how formats without colour or alpha sample.
#include <algorithm>
#include <cmath>

#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

struct Colour {
  float r, g, b, a;
};

Colour Unpack(std::uint32_t argb) {
  return {Channel(argb, 16) / 255.0f, Channel(argb, 8) / 255.0f, Channel(argb, 0) / 255.0f,
          Channel(argb, 24) / 255.0f};
}

std::uint32_t Pack(const Colour& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return Argb(byte(c.a), byte(c.r), byte(c.g), byte(c.b));
}

// The texel, the vertex colour and the texture factor every case starts from.
constexpr std::uint32_t kTexel = 0xBFC86428, kDiffuse = 0x803CB4DC, kFactor = 0x40FF0080;

struct StageCase {
  const char* name;
  std::vector<std::array<std::uint32_t, 3>> states;  // stage, type, value
  Colour (*expected)(Colour t, Colour d, Colour f);
};

std::vector<StageCase> Cases() {
  using namespace gpu;
  const std::uint32_t C = tss::ColorOp, A1 = tss::ColorArg1, A2 = tss::ColorArg2,
                      A0 = tss::ColorArg0, AOp = tss::AlphaOp, AA1 = tss::AlphaArg1,
                      AA2 = tss::AlphaArg2;
  return {
      {"Modulate", {{0, C, top::Modulate}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) { return Colour{t.r * d.r, t.g * d.g, t.b * d.b, t.a}; }},
      {"SelectArg1", {{0, C, top::SelectArg1}},
       [](Colour t, Colour, Colour) { return t; }},
      {"SelectArg2", {{0, C, top::SelectArg2}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) { return Colour{d.r, d.g, d.b, t.a}; }},
      {"Modulate2x", {{0, C, top::Modulate2x}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) { return Colour{2 * t.r * d.r, 2 * t.g * d.g, 2 * t.b * d.b, t.a}; }},
      {"Add", {{0, C, top::Add}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) { return Colour{t.r + d.r, t.g + d.g, t.b + d.b, t.a}; }},
      {"AddSigned", {{0, C, top::AddSigned}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) {
         return Colour{t.r + d.r - 0.5f, t.g + d.g - 0.5f, t.b + d.b - 0.5f, t.a};
       }},
      {"Subtract", {{0, C, top::Subtract}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) { return Colour{t.r - d.r, t.g - d.g, t.b - d.b, t.a}; }},
      {"BlendDiffuseAlpha", {{0, C, top::BlendDiffuseAlpha}, {0, A2, ta::TFactor}},
       [](Colour t, Colour d, Colour f) {
         auto mix = [&](float x, float y) { return x * d.a + y * (1 - d.a); };
         return Colour{mix(t.r, f.r), mix(t.g, f.g), mix(t.b, f.b), t.a};
       }},
      {"Lerp", {{0, C, top::Lerp}, {0, A0, ta::TFactor}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour f) {
         auto lerp = [](float s, float x, float y) { return s * x + (1 - s) * y; };
         return Colour{lerp(f.r, t.r, d.r), lerp(f.g, t.g, d.g), lerp(f.b, t.b, d.b), t.a};
       }},
      {"MultiplyAdd", {{0, C, top::MultiplyAdd}, {0, A0, ta::TFactor}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour f) {
         return Colour{f.r + t.r * d.r, f.g + t.g * d.g, f.b + t.b * d.b, t.a};
       }},
      {"DotProduct3 reaches alpha too", {{0, C, top::DotProduct3}, {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) {
         const float dot =
             4 * ((t.r - 0.5f) * (d.r - 0.5f) + (t.g - 0.5f) * (d.g - 0.5f) + (t.b - 0.5f) * (d.b - 0.5f));
         return Colour{dot, dot, dot, dot};
       }},
      {"Complement", {{0, C, top::SelectArg1}, {0, A1, ta::Texture | ta::Complement}},
       [](Colour t, Colour, Colour) { return Colour{1 - t.r, 1 - t.g, 1 - t.b, t.a}; }},
      {"AlphaReplicate", {{0, C, top::SelectArg1}, {0, A1, ta::Diffuse | ta::AlphaReplicate}},
       [](Colour t, Colour d, Colour) { return Colour{d.a, d.a, d.a, t.a}; }},
      {"Complemented AlphaReplicate",
       {{0, C, top::Modulate}, {0, A1, ta::Texture | ta::AlphaReplicate | ta::Complement},
        {0, A2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) {
         return Colour{(1 - t.a) * d.r, (1 - t.a) * d.g, (1 - t.a) * d.b, t.a};
       }},
      {"alpha Modulate", {{0, AOp, top::Modulate}, {0, AA2, ta::Diffuse}},
       [](Colour t, Colour d, Colour) { return Colour{t.r * d.r, t.g * d.g, t.b * d.b, t.a * d.a}; }},
      {"alpha Subtract from factor", {{0, AOp, top::Subtract}, {0, AA1, ta::TFactor}, {0, AA2, ta::Diffuse}},
       [](Colour t, Colour d, Colour f) { return Colour{t.r * d.r, t.g * d.g, t.b * d.b, f.a - d.a}; }},
      {"stage constant", {{0, C, top::SelectArg1}, {0, A1, ta::Constant}, {0, tss::Constant, 0x11223344}},
       [](Colour t, Colour, Colour) { Colour c = Unpack(0x11223344); c.a = t.a; return c; }},
      {"temp register across stages",
       {{0, C, top::SelectArg1}, {0, A1, ta::TFactor}, {0, tss::ResultArg, ta::Temp},
        {1, C, top::Modulate}, {1, A1, ta::Temp}, {1, A2, ta::Diffuse},
        {1, AOp, top::SelectArg1}, {1, AA1, ta::Temp}},
       // Stage 0's alpha (the texture's) went to temp with its colour.
       [](Colour t, Colour d, Colour f) { return Colour{f.r * d.r, f.g * d.g, f.b * d.b, t.a}; }},
      {"a second stage adding the absent specular",
       {{0, C, top::Modulate}, {0, A2, ta::Diffuse}, {1, C, top::Add}, {1, A1, ta::Current},
        {1, A2, ta::Specular}, {1, AOp, top::SelectArg1}, {1, AA1, ta::Current}},
       [](Colour t, Colour d, Colour) { return Colour{t.r * d.r, t.g * d.g, t.b * d.b, t.a}; }},
  };
}

using TextureStagesTest = RenderTest;

TEST_F(TextureStagesTest, OperationsFollowTheirFormulas) {
  gpu::Texture* texture = MakeTexture(1, 1, {kTexel});
  for (const StageCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    device->SetTexture(0, texture);
    device->SetTexture(1, texture);
    Set(gpu::rs::TextureFactor, kFactor);
    // Each case starts from the default stages.
    for (std::uint32_t stage = 0; stage < 2; ++stage) {
      SetStage(stage, gpu::tss::ColorOp, stage == 0 ? gpu::top::Modulate : gpu::top::Disable);
      SetStage(stage, gpu::tss::AlphaOp, stage == 0 ? gpu::top::SelectArg1 : gpu::top::Disable);
      SetStage(stage, gpu::tss::ColorArg1, gpu::ta::Texture);
      SetStage(stage, gpu::tss::ColorArg2, gpu::ta::Current);
      SetStage(stage, gpu::tss::AlphaArg1, gpu::ta::Texture);
      SetStage(stage, gpu::tss::AlphaArg2, gpu::ta::Current);
      SetStage(stage, gpu::tss::ResultArg, gpu::ta::Current);
    }
    for (const auto& [stage, type, value] : c.states) SetStage(stage, type, value);
    Clear(0);
    FillScreen(kDiffuse);
    EXPECT_TRUE(ColourNear(Pixel(20, 20),
                           Pack(c.expected(Unpack(kTexel), Unpack(kDiffuse), Unpack(kFactor))), 2));
  }
}

TEST_F(TextureStagesTest, MissingTextureEndsAStageThatSelectsIt) {
  // The default stage 0 (texture times diffuse) without a texture shows the vertex colour.
  FillScreen(kDiffuse);
  EXPECT_TRUE(ColourNear(Pixel(20, 20), kDiffuse));
}

TEST_F(TextureStagesTest, FormatsWithoutColourOrAlphaSampleAsDocumented) {
  struct FormatCase {
    gpu::Format format;
    std::vector<std::uint8_t> bytes;
    std::uint32_t expected;
  };
  const std::vector<FormatCase> cases = {
      {gpu::format::L8, {0x80}, 0xFF808080},
      {gpu::format::A8L8, {0x40, 0xC0}, 0xC0404040},
      {gpu::format::A8, {0x90}, 0x90000000},
      {gpu::format::X8R8G8B8, {0x10, 0x20, 0x30, 0x00}, 0xFF302010},
      {gpu::format::R5G6B5, {0x00, 0xF8}, 0xFFFF0000},
  };
  SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    device->SetTexture(0, MakeTexture(1, 1, c.format, c.bytes));
    Clear(0);
    FillScreen(0xFFFFFFFF);
    EXPECT_TRUE(ColourNear(Pixel(10, 10), c.expected));
  }
}

TEST_F(TextureStagesTest, BumpMappingOffsetsTheNextStagesCoordinates) {
  constexpr std::uint32_t kLeft = 0xFF102030, kRight = 0xFFA0B0C0;
  // du = 64 / 127, scaled by half: the next stage reads a quarter further right.
  device->SetTexture(0, MakeTexture(1, 1, gpu::format::V8U8, {64, 0}));
  device->SetTexture(1, MakeTexture(2, 1, {kLeft, kRight}));
  SetStage(0, gpu::tss::ColorOp, gpu::top::BumpEnvMap);
  SetStage(0, gpu::tss::BumpEnvMat00, FloatBits(0.5f));
  SetStage(1, gpu::tss::ColorOp, gpu::top::SelectArg1);
  SetStage(1, gpu::tss::AlphaOp, gpu::top::SelectArg1);
  SetStage(1, gpu::tss::TexCoordIndex, 0);
  std::vector<ColourVertex> quad = Quad(0, 0, kWidth, kHeight, 0xFFFFFFFF);
  for (ColourVertex& v : quad) v.u = 0.3f;
  Draw(quad);
  EXPECT_EQ(Pixel(10, 10), kRight);
  SetStage(0, gpu::tss::BumpEnvMat00, FloatBits(0.0f));
  Draw(quad);
  EXPECT_EQ(Pixel(10, 10), kLeft);
}

TEST_F(TextureStagesTest, CubeMapsAreSampledWithThreeCoordinates) {
  gpu::CubeTexture* cube = nullptr;
  ASSERT_EQ(device->CreateCubeTexture(1, 1, 0, gpu::format::A8R8G8B8, gpu::Pool::Managed, cube),
            gpu::Result::Ok);
  owned.push_back(cube);
  const std::uint32_t faceColours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                        0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  for (int face = 0; face < 6; ++face) {
    gpu::LockedRect locked;
    ASSERT_EQ(cube->LockRect(static_cast<gpu::CubeFace>(face), 0, locked, nullptr, 0), gpu::Result::Ok);
    std::memcpy(locked.bits, &faceColours[face], 4);
    ASSERT_EQ(cube->UnlockRect(static_cast<gpu::CubeFace>(face), 0), gpu::Result::Ok);
  }
  device->SetTexture(0, cube);
  SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
  struct CubeVertex {
    float x, y, z, rhw, u, v, w;
  };
  device->SetFVF(gpu::fvf::XYZRHW | gpu::fvf::Tex(1) | gpu::fvf::TexCoordSize(1, 0));
  const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    const auto& d = directions[face];
    const CubeVertex strip[4] = {{-0.5f, -0.5f, 0.5f, 1, d[0], d[1], d[2]},
                                 {63.5f, -0.5f, 0.5f, 1, d[0], d[1], d[2]},
                                 {-0.5f, 47.5f, 0.5f, 1, d[0], d[1], d[2]},
                                 {63.5f, 47.5f, 0.5f, 1, d[0], d[1], d[2]}};
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip, sizeof(CubeVertex)),
              gpu::Result::Ok);
    EXPECT_EQ(Pixel(30, 20), faceColours[face]);
  }
}

}  // namespace
}  // namespace vanta::test
