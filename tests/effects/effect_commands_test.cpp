// The effect and shader file commands with the modules wired, objects drawn through the mesh
// shading calls the object renderer makes, on the render suite's device, read back as pixels.
#include "tests/effects/effect_command_fixture.h"

namespace vanta::test {
namespace {

// The box's front face at z 4 is 2 tall, seen at a distance where the 90 degree view is 8 tall.
// The face therefore fills a quarter of the height around the centre (32, 24).
TEST_F(EffectCommandTest, AnEffectFromAFileColoursABoxWhereItsMatricesPutIt) {
  LoadEffect(Data("tint.fx").c_str(), 1, 0);
  ASSERT_EQ(Error(), 0);
  EXPECT_EQ(EffectExist(1), 1);
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 5);
  SetObjectEffect(1, 1);
  ASSERT_EQ(Error(), 0);
  DrawObject(1);
  // The front face at z 4 spans 2 / 4 of the half-height: rows 18 ... 30, columns 26 ... 38.
  EXPECT_TRUE(ColourNear(Pixel(32, 24), Argb(255, 255, 128, 64), 2));
  EXPECT_EQ(Pixel(32, 10), 0u);
  EXPECT_EQ(Pixel(10, 24), 0u);

  // A constant by name changes the pixels.
  SetEffectConstantFloat(1, "Strength", 0.5f);
  Clear(0);
  DrawObject(1);
  // Strength 0.5 halves every channel of the tint, alpha included: 255 gives 128.
  EXPECT_TRUE(ColourNear(Pixel(32, 24), Argb(128, 128, 64, 32), 2));

  // Set by the program, the matrix stops following the object.
  CreateMatrix4(7);
  SetIdentityMatrix(7);
  // With an identity WorldViewProj, the box's coordinates reach the target unscaled. The face then
  // covers corner pixel (2, 2), far outside its usual rows and columns.
  SetEffectConstantMatrix(1, "WorldViewProj", 7);
  Clear(0);
  DrawObject(1);
  EXPECT_TRUE(ColourNear(Pixel(2, 2), Argb(128, 128, 64, 32), 2));
  EXPECT_EQ(Error(), 0);
}

TEST_F(EffectCommandTest, TheLightAndMatricesOfTheDeviceReachALitEffect) {
  LoadEffect(Data("lit.fx").c_str(), 1, 0);
  ASSERT_EQ(Error(), 0);
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 5);
  SetObjectEffect(1, 1);
  struct Case {
    float x, y, z;  // light 0's direction
    int green;      // of the face turned to the camera (normal -z)
  };
  // Straight at the face, then at 60 degrees to it, then along it.
  for (const Case& c : {Case{0, 0, 1, 255}, Case{0.8660254f, 0, 0.5f, 128}, Case{1, 0, 0, 0}}) {
    SCOPED_TRACE(c.green);
    gpu::Light light;
    light.type = gpu::LightType::Directional;
    light.direction = {c.x, c.y, c.z};
    device->SetLight(0, light);
    Clear(0xFF202020);
    DrawObject(1);
    EXPECT_TRUE(ColourNear(Pixel(32, 24), Argb(255, 0, c.green, 0), 2));
    // Row 8 lies above the face, so it keeps the clear colour.
    EXPECT_EQ(Pixel(32, 8), 0xFF202020u);
  }
  EXPECT_EQ(Error(), 0);
}

TEST_F(EffectCommandTest, AFailedLoadMakesNoEffectAndListsTheCompilersLines) {
  const std::string broken = Write("broken.fx", "float4 Main() : COLOR\n{\n  return Missing;\n}\n"
                                                "technique T { pass P { PixelShader = compile ps_2_0 Main(); } }\n");
  LoadEffect(broken.c_str(), 3, 0);
  EXPECT_EQ(Error(), 7703);
  EXPECT_EQ(EffectExist(3), 0);
  ListEffectErrors(3);
  const std::vector<std::string> lines = ResultTexts();
  ASSERT_FALSE(lines.empty());
  // "Missing" is on the file's third line, so the first listed line starts "(3,".
  EXPECT_EQ(lines[0].rfind("(3,", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Missing"), std::string::npos) << lines[0];

  // Cut off in the middle of a technique.
  LoadEffect(Write("cut.fx", "technique T { pass P { CullMode = None;").c_str(), 3, 0);
  EXPECT_EQ(Error(), 7703);
  ListEffectErrors(3);
  ASSERT_EQ(ResultTexts().size(), 1u);
  EXPECT_NE(ResultTexts()[0].find("end of the file"), std::string::npos);

  // The id is still free, and drawing goes on.
  LoadEffect(Data("tint.fx").c_str(), 3, 0);
  EXPECT_EQ(Error(), 0);
  ListEffectErrors(3);
  EXPECT_TRUE(ResultTexts().empty());
  Draw(Quad(0, 0, kWidth, kHeight, 0xFF00FF00));
  EXPECT_EQ(Pixel(5, 5), 0xFF00FF00u);
}

// Each command runs on its own, and Error() zeroes the slot between cases. Id 0 and id 65536 fail
// with 7721, and an id already loaded fails with 7723. A missing file gives 105. A missing effect
// gives 7722, and a missing object gives 7008.
TEST_F(EffectCommandTest, IdsFilesAndObjectsAreChecked) {
  struct Case {
    const char* what;
    std::function<void()> command;
    std::int32_t error;
  };
  LoadEffect(Data("tint.fx").c_str(), 2, 0);
  ASSERT_EQ(Error(), 0);
  MakeObjectBox(1, 1, 1, 1);
  const Case cases[] = {
      {"id 0", [] { LoadEffect(Data("tint.fx").c_str(), 0, 0); }, 7721},
      {"id 65536", [] { LoadEffect(Data("tint.fx").c_str(), 65536, 0); }, 7721},
      {"id in use", [] { LoadEffect(Data("tint.fx").c_str(), 2, 0); }, 7723},
      {"missing file", [] { LoadEffect(Data("none.fx").c_str(), 4, 0); }, 105},
      {"missing effect", [] { SetObjectEffect(1, 9); }, 7722},
      {"missing object", [] { SetObjectEffect(5, 2); }, 7008},
      {"technique of a missing effect", [] { SetEffectTechnique(9, "Tinted"); }, 7722},
      {"exist out of range", [] { EffectExist(-1); }, 7721},
      {"shader id 31", [] { LoadPixelShader(Data("red.psh").c_str(), 31); }, 7701},
      {"empty shader slot", [] { SetObjectPixelShader(1, 4); }, 7708},
      {"vertex code as pixel", [] { LoadPixelShader(Data("tint.fx").c_str(), 1); }, 7707},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.command();
    EXPECT_EQ(Error(), c.error);
  }
}

// One object gets the effect through SetObjectEffect, the other through limb 0. DeleteEffect has
// to clear the effect id of the meshes in both.
TEST_F(EffectCommandTest, DeletingAnEffectLeavesItsObjectsOnFixedFunction) {
  LoadEffect(Data("tint.fx").c_str(), 1, 0);
  MakeObjectBox(1, 2, 2, 2);
  MakeObjectBox(2, 2, 2, 2);
  PositionObject(1, 0, 0, 5);
  SetObjectEffect(1, 1);
  SetLimbEffect(2, 0, 1);
  DeleteEffect(1);
  ASSERT_EQ(Error(), 0);
  EXPECT_EQ(object3d::ObjectAt(1)->meshList[0]->effectId, 0);
  EXPECT_EQ(object3d::ObjectAt(2)->meshList[0]->effectId, 0);
  // With lighting off, the fixed-function box draws in its vertex colour, white.
  Set(gpu::rs::Lighting, 0);
  DrawObject(1);
  EXPECT_EQ(Pixel(32, 24), 0xFFFFFFFFu);  // the box's own white
}

TEST_F(EffectCommandTest, TheParameterListSaysWhatTheEngineSets) {
  LoadEffect(Data("tint.fx").c_str(), 1, 0);
  PerformChecklistForEffectValues(1);
  const CoreData& d = *GetCoreData();
  // Each listed parameter carries three values, stored here by name.
  std::map<std::string, std::array<int, 3>> listed;
  for (int i = 0; i < d.ResultListCount; ++i) {
    const ResultListEntry& e = d.ResultListEntries[i];
    listed[e.text] = {e.values[0], e.values[1], e.values[2]};
  }
  EXPECT_EQ(listed["WorldViewProj"], (std::array<int, 3>{3, 3, 1}));  // matrix columns, float, automatic
  EXPECT_EQ(listed["Tint"], (std::array<int, 3>{1, 3, 0}));
  EXPECT_EQ(listed["Strength"], (std::array<int, 3>{0, 3, 0}));
  EXPECT_EQ(listed["Picture"], (std::array<int, 3>{4, 5, 0}));
  // A second checklist rebuilds the list rather than adding to it, so the count stays at the
  // number of distinct names.
  SetEffectConstantFloat(1, "Strength", 2);
  PerformChecklistForEffectValues(1);
  EXPECT_EQ(d.ResultListCount, static_cast<int>(listed.size()));
}

TEST_F(EffectCommandTest, AnAssemblyPixelShaderFromAFileColoursAnObject) {
  LoadPixelShader(Data("red.psh").c_str(), 4);
  ASSERT_EQ(Error(), 0);
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 5);
  SetObjectPixelShader(1, 4);
  ASSERT_EQ(Error(), 0);
  DrawObject(1);
  // The tolerance is 1 per channel.
  EXPECT_TRUE(ColourNear(Pixel(32, 24), Argb(255, 255, 0, 0), 1));
  SetObjectPixelShaderOff(1);
  DeletePixelShader(4);
  // With the shader turned off and deleted, and lighting off, the box is back to fixed-function
  // white.
  Set(gpu::rs::Lighting, 0);
  Clear(0);
  DrawObject(1);
  EXPECT_EQ(Pixel(32, 24), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vanta::test
