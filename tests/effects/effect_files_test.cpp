// Files an effect file names: the files it includes, found beside it and never outside its
// folder, and the cube and volume textures its annotations name, loaded with the effect and
// read by its samplers.
#include <cstdlib>

#include "engine/core/media_path.h"
#include "engine/object3d/effects/effect_table.h"
#include "tests/effects/effect_command_fixture.h"

namespace vanta::test {
namespace {

const char kPlacedPixels[] =
    "float4 VS(float4 position : POSITION) : POSITION { return mul(position, WorldViewProj); }\n"
    "float4 PS() : COLOR { return Colour; }\n";

TEST_F(EffectCommandTest, IncludesAreFoundBesideTheirFileWithinTheEffectsFolder) {
  std::filesystem::create_directories(folder / "fx" / "parts");
  Write("fx/values.fxh", "float4x4 WorldViewProj : WORLDVIEWPROJECTION;\nfloat4 Colour = {0, 0, 1, 1};\n");
  // Names written on a case-blind system, with its separator.
  Write("fx/parts/colour.fxh", std::string("#include \"../Values.fxh\"\n") + kPlacedPixels);
  const std::string main = Write("fx/main.fx", "#include \"Parts\\colour.fxh\"\n"
                                               "technique T { pass P { VertexShader = compile vs_2_0 VS();\n"
                                               "  PixelShader = compile ps_2_0 PS(); } }\n");
  LoadEffect(main.c_str(), 1, 0);
  ASSERT_EQ(Error(), 0);
  DrawBoxWithEffect(1);
  EXPECT_TRUE(ColourNear(Pixel(32, 24), 0xFF0000FF, 1));

  // Files outside the effect's folder stay closed, however they are named.
  Write("outside.fxh", std::string("float4x4 WorldViewProj;\nfloat4 Colour;\n") + kPlacedPixels);
  const std::string technique = "technique T { pass P { PixelShader = compile ps_2_0 PS(); } }\n";
  for (const std::string& name : {std::string("../outside.fxh"), std::string("parts/../../outside.fxh"),
                                  (folder / "outside.fxh").string()}) {
    SCOPED_TRACE(name);
    LoadEffect(Write("fx/escape.fx", "#include \"" + name + "\"\n" + technique).c_str(), 2, 0);
    EXPECT_EQ(Error(), 7703);
    EXPECT_EQ(EffectExist(2), 0);
    ListEffectErrors(2);
    EXPECT_EQ(ResultTexts(), std::vector<std::string>{"(1,1): error: cannot open include file '" + name + "'"});
  }
}

TEST_F(EffectCommandTest, APlainIncludeNameNotBesideTheFileComesFromTheMediaFolder) {
  std::filesystem::create_directories(folder / "program" / "media");
  Write("program/media/shared.fxh", std::string("float4x4 WorldViewProj : WORLDVIEWPROJECTION;\n"
                                                "float4 Colour = {1, 1, 0, 1};\n") + kPlacedPixels);
  // The media path service as a started engine has it.
  CoreData& core = *GetCoreData();
  CoreData* const wired = object3d::State().core;
  const auto service = core.MediaPathService;
  core.ProgramFolder = (folder / "program").string();
  core.MediaPathService = core::ResolveMediaPath;
  object3d::State().core = &core;
  const std::string main = Write("main.fx", "#include \"shared.fxh\"\n"
                                            "technique T { pass P { VertexShader = compile vs_2_0 VS();\n"
                                            "  PixelShader = compile ps_2_0 PS(); } }\n");
  LoadEffect(main.c_str(), 1, 0);
  object3d::State().core = wired;
  core.MediaPathService = service;
  core.ProgramFolder.clear();
  ASSERT_EQ(Error(), 0);
  DrawBoxWithEffect(1);
  EXPECT_TRUE(ColourNear(Pixel(32, 24), 0xFFFFFF00, 1));
}

// A DDS volume of `slices` 2 x 2 slices of 32-bit colour, one colour a slice, as the published
// header lays it out.
std::string VolumeDds(const std::vector<std::uint32_t>& slices) {
  std::vector<std::uint32_t> words(32, 0);
  words[0] = 0x20534444;                        // "DDS "
  words[1] = 124;                               // header size
  words[2] = 0x1 | 0x2 | 0x4 | 0x1000 | 0x800000;  // caps, height, width, pixel format, depth
  words[3] = 2, words[4] = 2, words[5] = 8;     // height, width, pitch
  words[6] = static_cast<std::uint32_t>(slices.size());
  words[19] = 32, words[20] = 0x41, words[22] = 32;  // pixel format: RGB with alpha, 32 bits
  words[23] = 0x00FF0000, words[24] = 0x0000FF00, words[25] = 0x000000FF, words[26] = 0xFF000000;
  words[27] = 0x1000 | 0x8, words[28] = 0x200000;  // texture, complex; volume
  for (std::uint32_t colour : slices) words.insert(words.end(), 4, colour);
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

TEST_F(EffectCommandTest, CubeAndVolumeTexturesNamedByTheEffectReachItsSamplers) {
  // The cube map from another tool: +X red, -X green, the other faces grey.
  const std::vector<std::string> faces = {"red", "lime", "gray", "gray", "gray", "gray"};
  std::string assemble = "cd '" + folder.string() + "' && nvassemble -cube";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const std::string face = "face" + std::to_string(i) + ".png";
    ASSERT_EQ(std::system(("cd '" + folder.string() + "' && convert -size 4x4 xc:" + faces[i] + " " + face).c_str()), 0);
    assemble += " " + face;
  }
  ASSERT_EQ(std::system((assemble + " -o sky.dds > /dev/null").c_str()), 0);
  Write("layers.dds", VolumeDds({0xFFFF0000, 0xFF0000FF}));
  const std::string effect = Write("textures.fx", R"(
    float4x4 WorldViewProj : WORLDVIEWPROJECTION;
    textureCUBE Sky < string ResourceName = "sky.dds"; >;
    texture Layers < string ResourceName = "layers.dds"; string ResourceType = "Volume"; >;
    samplerCUBE SkySampler = sampler_state { Texture = <Sky>; MinFilter = Point; MagFilter = Point; };
    sampler LayerSampler = sampler_state { Texture = <Layers>; MinFilter = Point; MagFilter = Point; };
    struct Placed { float4 position : POSITION; float2 coord : TEXCOORD0; };
    Placed VS(float4 position : POSITION, float2 coord : TEXCOORD0)
    {
      Placed placed;
      placed.position = mul(position, WorldViewProj);
      placed.coord = coord;
      return placed;
    }
    // The left half looks along +x, the right half along -x.
    float4 SkyPS(float2 coord : TEXCOORD0) : COLOR
    {
      return texCUBE(SkySampler, float3(coord.x < 0.5 ? 1 : -1, 0.01, 0.01));
    }
    // Front slice on the left, back slice on the right.
    float4 LayerPS(float2 coord : TEXCOORD0) : COLOR { return tex3D(LayerSampler, float3(0.5, 0.5, coord.x)); }
    technique Sky { pass P { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 SkyPS(); } }
    technique Layers { pass P { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 LayerPS(); } }
    // Both at once: each sampler has a unit of its own.
    float4 BothPS() : COLOR
    {
      return texCUBE(SkySampler, float3(1, 0.01, 0.01)) + tex3D(LayerSampler, float3(0.5, 0.5, 0.75));
    }
    technique Both { pass P { VertexShader = compile vs_2_0 VS(); PixelShader = compile ps_2_0 BothPS(); } }
  )");
  LoadEffect(effect.c_str(), 1, 1);
  ASSERT_EQ(Error(), 0);
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 5);
  SetObjectEffect(1, 1);
  struct Case {
    const char* technique;
    std::uint32_t left, right;
  };
  for (const Case& c : {Case{"Sky", 0xFFFF0000, 0xFF00FF00}, Case{"Layers", 0xFFFF0000, 0xFF0000FF},
                        Case{"Both", 0xFFFF00FF, 0xFFFF00FF}}) {
    SCOPED_TRACE(c.technique);
    SetEffectTechnique(1, c.technique);
    Clear(0);
    DrawObject(1);
    // The front face spans columns 26 ... 38.
    EXPECT_TRUE(ColourNear(Pixel(28, 24), c.left, 1));
    EXPECT_TRUE(ColourNear(Pixel(36, 24), c.right, 1));
  }
  EXPECT_EQ(Error(), 0);

  // A device refresh makes the effect and its textures again, on the technique chosen.
  object3d::effects::RefreshEffects(0, nullptr);
  object3d::effects::RefreshEffects(1, device);
  Clear(0);
  DrawObject(1);
  EXPECT_TRUE(ColourNear(Pixel(28, 24), 0xFFFF00FF, 1));
}

}  // namespace
}  // namespace vanta::test
