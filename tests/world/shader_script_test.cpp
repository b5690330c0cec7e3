// The shader script parser: the flags, stages and blends a script sets, the first definition of
// a name winning, and damaged scripts read as far as they make sense.
#include <gtest/gtest.h>

#include "engine/world/shader_script.h"

namespace vanta::test {
namespace {

using namespace world;

// Records a failure unless exactly one shader was parsed, then returns the first one.
const WorldShader& Only(const ShaderLibrary& library) {
  EXPECT_EQ(library.Shaders().size(), 1u);
  return library.Shaders().front();
}

TEST(ShaderScriptTest, FlagsCullAndStagesAreRead) {
  ShaderLibrary library;
  // The script mixes a comment containing braces, a mixed-case name, unknown keywords with
  // trailing words that must be skipped, and stage braces that share lines with keywords.
  library.Parse(R"(// a comment { with braces }
Textures/Base/Wall   // names compare without case
{
  surfaceparm nonsolid
  surfaceparm PLAYERCLIP
  cull none
  qer_editorimage ignored.tga extra words
  {
    map $lightmap
  }
  { clampMap textures/base/wall.tga
    blendFunc GL_DST_COLOR GL_ZERO
    depthFunc equal
    tcMod scroll 0.5 -0.25
    tcMod rotate 30
    alphaFunc GE128 }
  {
    animMap 4 a.tga b.tga c.jpg
    tcGen environment
  }
})");
  const WorldShader& s = Only(library);
  // `Find` returns the shader's index and matches without regard to case.
  EXPECT_EQ(library.Find("textures/base/WALL"), 0);
  EXPECT_TRUE(s.nonsolid);
  EXPECT_TRUE(s.playerclip);
  EXPECT_FALSE(s.sky);
  EXPECT_EQ(s.cull, ShaderCull::None);
  ASSERT_EQ(s.stages.size(), 3u);
  EXPECT_EQ(s.stages[0].tcGen, TcGen::Lightmap);
  const ShaderStage& two = s.stages[1];
  EXPECT_EQ(two.textures, std::vector<std::string>{"textures/base/wall.tga"});
  EXPECT_TRUE(two.clamp);
  EXPECT_EQ(two.sourceBlend, gpu::blend::DestColor);
  EXPECT_EQ(two.destinationBlend, gpu::blend::Zero);
  // An explicit `blendFunc` turns depth writes off; the table below shows that only GL_ONE GL_ZERO
  // leaves them on.
  EXPECT_FALSE(two.depthWrite);
  EXPECT_EQ(two.depthFunction, gpu::cmp::Equal);
  ASSERT_EQ(two.tcMods.size(), 2u);
  EXPECT_EQ(two.tcMods[0].kind, TcModKind::Scroll);
  EXPECT_FLOAT_EQ(two.tcMods[0].b, -0.25f);
  EXPECT_EQ(two.tcMods[1].kind, TcModKind::Rotate);
  EXPECT_TRUE(two.alphaTest);
  EXPECT_EQ(two.alphaFunction, gpu::cmp::GreaterEqual);
  EXPECT_EQ(two.alphaReference, 128);
  const ShaderStage& three = s.stages[2];
  // The first `animMap` argument is the frequency and the rest are the frames, so three textures
  // remain.
  EXPECT_FLOAT_EQ(three.animationFrequency, 4);
  EXPECT_EQ(three.textures.size(), 3u);
  EXPECT_EQ(three.tcGen, TcGen::Environment);
}

TEST(ShaderScriptTest, BlendFunctionsAndDepthWrites) {
  struct Case {
    const char* blend;
    std::uint32_t source, destination;
    bool depthWrite;
  };
  // Named blends map to fixed factor pairs; when a factor is unknown, the default One/Zero pair
  // stays in place and depth writing stays on, as the last two rows show.
  const Case cases[] = {
      {"add", gpu::blend::One, gpu::blend::One, false},
      {"filter", gpu::blend::DestColor, gpu::blend::Zero, false},
      {"blend", gpu::blend::SrcAlpha, gpu::blend::InvSrcAlpha, false},
      {"GL_ONE GL_ZERO", gpu::blend::One, gpu::blend::Zero, true},
      {"gl_src_alpha gl_one_minus_src_alpha", gpu::blend::SrcAlpha, gpu::blend::InvSrcAlpha, false},
      {"GL_ONE GL_NOT_A_FACTOR", gpu::blend::One, gpu::blend::Zero, true},      // destination kept
      {"GL_NOT_A_FACTOR GL_ONE", gpu::blend::One, gpu::blend::Zero, true},      // both kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    ShaderLibrary library;
    // Builds a one-stage shader named `s` around the blend under test.
    library.Parse(std::string("s { { map x.tga\nblendfunc ") + c.blend + "\n} }");
    const ShaderStage& stage = Only(library).stages.at(0);
    EXPECT_EQ(stage.sourceBlend, c.source);
    EXPECT_EQ(stage.destinationBlend, c.destination);
    EXPECT_EQ(stage.depthWrite, c.depthWrite);
  }
}

TEST(ShaderScriptTest, TheFirstDefinitionOfANameWins) {
  ShaderLibrary library;
  // `SKY` repeats `sky` with different case in the same text, and the second `Parse` call defines
  // it again; only the first definition counts.
  library.Parse("sky { surfaceparm sky }\nSKY { cull front { map a.tga } }");
  library.Parse("sky { cull none }");
  const WorldShader& s = Only(library);
  EXPECT_TRUE(s.sky);
  // Back is what a shader without a `cull` line gets, since the first definition set none.
  EXPECT_EQ(s.cull, ShaderCull::Back);
  EXPECT_TRUE(s.stages.empty());
  EXPECT_EQ(library.Find("missing"), -1);
}

TEST(ShaderScriptTest, DamagedScriptsAreReadAsFarAsTheyGo) {
  ShaderLibrary library;
  // A stray closing brace, a name with no block, a block cut short, and too many stages.
  std::string script = "} lonely\nfirst { { map a.tga } }\nsecond { ";
  for (int i = 0; i < 20; ++i) script += "{ map b.tga } ";
  library.Parse(script);
  ASSERT_EQ(library.Find("first"), 0);
  EXPECT_EQ(library.Shaders()[0].stages.at(0).textures.at(0), "a.tga");
  const std::int32_t second = library.Find("second");
  ASSERT_GE(second, 0);
  // The stages beyond `kMaxStages` are dropped, while the unclosed shader is still kept.
  EXPECT_EQ(library.Shaders()[static_cast<std::size_t>(second)].stages.size(), kMaxStages);
}

}  // namespace
}  // namespace vanta::test
