// Effect files that include others: the included text is read as if written in place, errors
// name the file and line they come from, and includes that cannot be opened, nest too deep or
// go round in a cycle fail with an error line.
#include <map>

#include "tests/effects/effect_fixture.h"

namespace vanta::test {
namespace {

// Files by name, opened as the effect layer would open them from a folder.
gfxutil::IncludeOpener FilesOf(std::map<std::string, std::string> files) {
  return [files = std::move(files)](std::string_view name, std::string_view) -> std::optional<gfxutil::IncludedFile> {
    const auto found = files.find(std::string(name));
    if (found == files.end()) return std::nullopt;
    return gfxutil::IncludedFile{"/media/" + found->first, found->second};
  };
}

const char kShading[] =
    "float4 Flat(float4 colour : COLOR0) : COLOR\n"
    "{\n"
    "    return colour;\n"
    "}\n";

TEST_F(EffectTest, IncludedFilesAreReadInPlaceOnceEach) {
  // tint.fx's functions and parameters come from its includes: the shading twice over (read
  // once through its guard), the parameters through a nested include marked `#pragma once`.
  const std::string main =
      "/* #include \"not-a-file.fxh\" is in a comment */\n"
      "#include \"parameters.fxh\"\n"
      "#include \"shading.fxh\"\n"
      "#include <shading.fxh>\n"
      "#include \"parameters.fxh\"\n"
      "technique T { pass P { CullMode = None;\n"
      "  VertexShader = compile vs_2_0 TintVS(); PixelShader = compile ps_2_0 Flat(); } }\n";
  const std::string tint = EffectFileText("tint.fx");
  const std::string functions = tint.substr(tint.find("struct VertexOutput"), tint.find("float4 TintPS") - tint.find("struct VertexOutput"));
  auto made = gfxutil::Effect::Create(
      *device, main, "/media/main.fx",
      FilesOf({{"parameters.fxh", "#pragma once\n#include \"values.fxh\"\n" + functions},
               {"values.fxh", "#pragma once\nfloat4x4 WorldViewProj : WORLDVIEWPROJECTION;\nfloat4 Tint = {0, 1, 0, 1};\nfloat Strength = 1;\n"},
               {"shading.fxh", "#ifndef SHADING\n#define SHADING\n" + std::string(kShading) + "#endif\n"}}));
  ASSERT_TRUE(made) << made.error();
  gfxutil::Effect& effect = *made.value();
  EXPECT_EQ(effect.Syntax().parameters.size(), 3u);
  effect.SetMatrix(effect.ParameterIndex("WorldViewProj"), gpu::Matrix{});
  DrawQuad(effect);
  EXPECT_TRUE(ColourNear(Pixel(10, 10), 0xFF00FF00, 1));
  // Only the include inside the comment is left in the text.
  EXPECT_EQ(effect.Source().find("#include"), std::string("/* ").size());
  EXPECT_EQ(effect.Source().rfind("#include"), effect.Source().find("#include"));
}

struct Refused {
  const char* what;
  std::map<std::string, std::string> files;  // "main.fx" is loaded
  const char* error;                          // the start of the error
};

class IncludeErrorTest : public EffectTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(IncludeErrorTest, FailsWithTheLineOfTheFileAtFault) {
  const std::map<std::string, std::string>& files = GetParam().files;
  auto made = gfxutil::Effect::Create(*device, files.at("main.fx"), "/media/main.fx", FilesOf(files));
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().rfind(GetParam().error, 0), 0u) << made.error();
}

std::map<std::string, std::string> Chain(int length) {
  std::map<std::string, std::string> files{{"main.fx", "#include \"0.fxh\"\n"}};
  for (int i = 0; i < length; ++i)
    files[std::to_string(i) + ".fxh"] = "#include \"" + std::to_string(i + 1) + ".fxh\"\n";
  files[std::to_string(length) + ".fxh"] = "float4 F() : COLOR { return 1; }\n";
  return files;
}

const Refused kRefused[] = {
    {"missing", {{"main.fx", "float A;\n  #include \"missing.fxh\"\n"}}, "(2,3): error: cannot open include file 'missing.fxh'"},
    {"no name", {{"main.fx", "#include missing.fxh\n"}}, "(1,1): error: expected a file name"},
    {"cycle",
     {{"main.fx", "#include \"a.fxh\"\n"}, {"a.fxh", "\n#include \"b.fxh\"\n"}, {"b.fxh", "#include \"a.fxh\"\n"}},
     "b.fxh(1,1): error: 'a.fxh' includes itself"},
    {"itself", {{"main.fx", "#include \"main.fx\"\n"}}, "(1,1): error: 'main.fx' includes itself"},
    {"too deep", Chain(gfxutil::kMaxIncludeDepth), "15.fxh(1,1): error: includes nest deeper than 16"},
    // Errors inside an included file name it, at its own line numbers; the lines after an
    // include keep theirs.
    {"compiler error in an include",
     {{"main.fx", "#include \"shading.fxh\"\ntechnique T { pass P { PixelShader = compile ps_2_0 Flat(); } }\n"},
      {"shading.fxh", "float4 Flat(float4 colour : COLOR0) : COLOR\n{\n    return colour * Missing;\n}\n"}},
     "shading.fxh(3,"},
    {"front end error after an include",
     {{"main.fx", "#include \"shading.fxh\"\n\ntechnique T { pass P { Colourfulness = 3; } }\n"},
      {"shading.fxh", kShading}},
     "(3,1): error: unknown state"},
};

INSTANTIATE_TEST_SUITE_P(Includes, IncludeErrorTest, ::testing::ValuesIn(kRefused), CaseName());

TEST_F(EffectTest, AChainJustShortOfTheLimitLoads) {
  const auto files = Chain(gfxutil::kMaxIncludeDepth - 1);
  auto made = gfxutil::Effect::Create(*device, files.at("main.fx"), "/media/main.fx", FilesOf(files));
  EXPECT_TRUE(made) << made.error();
}

}  // namespace
}  // namespace vanta::test
