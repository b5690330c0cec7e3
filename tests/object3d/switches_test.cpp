// Render switches, materials, colours and texture-coordinate edits as they land in each mesh
// (and in the object's layer flags), for the renderer to draw from.
#include <cmath>

#include "engine/object3d/records.h"
#include "engine/object3d/shapes/builders.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

using SwitchesTest = ObjectTest;
using object3d::Mesh;
using object3d::Object3D;

TEST_F(SwitchesTest, EachSwitchCommandSetsItsMeshSwitch) {
  struct Case {
    const char* name;
    void (*command)(int id);
    bool (*check)(const Mesh& m);
  };
  const Case cases[] = {
      {"wireframe", [](int id) { SetObjectWireframe(id, 1); },
       [](const Mesh& m) { return m.wireframe; }},
      {"cull off", [](int id) { SetObjectCull(id, 0); }, [](const Mesh& m) { return !m.culling; }},
      {"cull 3", [](int id) { SetObjectCull(id, 3); },
       [](const Mesh& m) { return m.culling && m.cullDirection == 3; }},
      {"light off", [](int id) { SetObjectLight(id, 0); },
       [](const Mesh& m) { return !m.lighting; }},
      {"fog off", [](int id) { SetObjectFog(id, 0); }, [](const Mesh& m) { return !m.fog; }},
      {"ambient off", [](int id) { SetObjectAmbient(id, 0); },
       [](const Mesh& m) { return !m.ambient; }},
      {"z read", [](int id) { DisableObjectZRead(id); },
       [](const Mesh& m) { return !m.depthRead; }},
      {"z write", [](int id) { DisableObjectZWrite(id); },
       [](const Mesh& m) { return !m.depthWrite; }},
      {"z bias", [](int id) { EnableObjectZBias(id, 1.5f, 0.25f); },
       [](const Mesh& m) {
         return m.depthBiasOn && m.slopeScaleBias == 1.5f && m.depthBias == 0.25f;
       }},
      {"filter", [](int id) { SetObjectFilter(id, 0); },
       [](const Mesh& m) { return m.textures[0].magFilter == 1 && m.textures[0].minFilter == 1; }},
      {"filter past the codes", [](int id) { SetObjectFilter(id, 2147483647); },
       [](const Mesh& m) { return m.textures[0].magFilter == 0x80000000u; }},
      {"filter stage 2", [](int id) { SetObjectFilter(id, 2, 2); },
       [](const Mesh& m) { return m.textures.size() == 3 && m.textures[2].minFilter == 3; }},
      {"texture mode", [](int id) { SetObjectTextureMode(id, 3, 0); },
       [](const Mesh& m) {
         return m.textures[0].addressU == 3 && m.textures[0].addressV == 3 &&
                m.textures[0].mipFilter == 0;
       }},
      {"ghost", [](int id) { GhostObjectOn(id, 4); },
       [](const Mesh& m) { return m.ghost && m.ghostMode == 4; }},
      {"ghost keeps mode", [](int id) { GhostObjectOn(id); },
       [](const Mesh& m) { return m.ghost && m.ghostMode == 2; }},
  };
  StoreTableMesh(1, object3d::MakeBoxMesh({0, 0, 0}, {1, 1, 1}));
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeObjectBox(id, 1, 1, 1);
    AddLimb(id, 1, 1);  // a second mesh: every mesh of the object takes the switch
    c.command(id);
    EXPECT_EQ(Error(), 0);
    for (const Mesh* mesh : object3d::ObjectAt(id)->meshList) EXPECT_TRUE(c.check(*mesh));
    ++id;
  }
}

TEST_F(SwitchesTest, TransparencyModesChooseBlendingAlphaTestAndLayer) {
  struct Case {
    int mode;
    bool transparency;
    std::uint32_t alphaTestRef;
    bool sorted, water;
  };
  MakeObjectBox(1, 1, 1, 1);
  for (const Case& c : {Case{0, false, 0, false, false}, Case{1, true, 0, false, false},
                        Case{2, true, 0, true, false}, Case{3, true, 0, true, false},
                        Case{4, true, 207, false, false}, Case{5, true, 0, true, true},
                        Case{6, true, 207, true, false}}) {
    SCOPED_TRACE(c.mode);
    SetObjectTransparency(1, c.mode);
    const Object3D& o = *object3d::ObjectAt(1);
    EXPECT_EQ(RootMesh(1).transparency, c.transparency);
    EXPECT_EQ(RootMesh(1).alphaTestRef, c.alphaTestRef);
    EXPECT_EQ(o.transparentSorted, c.sorted);
    EXPECT_EQ(o.waterOrdered, c.water);
    EXPECT_EQ(o.outsideMainLayer, c.sorted);
  }
}

TEST_F(SwitchesTest, SetObjectSetsTheSwitchesItNamesAndLeavesTheRest) {
  MakeObjectBox(1, 1, 1, 1);
  SetObjectLight(1, 0);
  SetObject(1, 0, 4, 0);
  const Mesh& m = RootMesh(1);
  EXPECT_TRUE(m.wireframe);
  EXPECT_EQ(m.alphaTestRef, 207u);
  EXPECT_FALSE(m.culling);
  EXPECT_FALSE(m.lighting);  // not named: as it was
  EXPECT_EQ(m.textures[0].magFilter, gpu::tfilter::Linear);
  SetObject(1, 1, 0, 1, 0, 1, 0, 0);
  EXPECT_FALSE(m.wireframe);
  EXPECT_FALSE(m.transparency);
  EXPECT_TRUE(m.culling);
  EXPECT_EQ(m.textures[0].magFilter, gpu::tfilter::Point);
  EXPECT_TRUE(m.lighting);
  EXPECT_FALSE(m.fog);
  EXPECT_FALSE(m.ambient);
}

TEST_F(SwitchesTest, ObjectFlagsDecideTheDrawingLayer) {
  MakeObjectBox(1, 1, 1, 1);
  InstanceObject(2, 1);
  const Object3D& o = *object3d::ObjectAt(2);
  for (auto [on, off] :
       {std::pair{+[] { LockObjectOn(2); }, +[] { LockObjectOff(2); }},
        std::pair{+[] { DisableObjectZDepth(2); }, +[] { EnableObjectZDepth(2); }}}) {
    on();
    EXPECT_TRUE(o.outsideMainLayer);
    off();
    EXPECT_FALSE(o.outsideMainLayer);
  }
  SetObjectMask(2, 5);
  EXPECT_EQ(o.cameraMask, 5);
  GhostObjectOn(1);
  EXPECT_TRUE(object3d::ObjectAt(1)->outsideMainLayer);
  GhostObjectOff(1);
  EXPECT_FALSE(object3d::ObjectAt(1)->outsideMainLayer);
  EXPECT_FALSE(RootMesh(1).ghost);
  EXPECT_EQ(Error(), 0);
}

TEST_F(SwitchesTest, MaterialColoursArePartsOfOne) {
  MakeObjectBox(1, 1, 1, 1);
  SetObjectDiffuse(1, 0x80FF0000u);
  SetObjectAmbience(1, 0xFF00FF00u);
  SetObjectSpecular(1, 0xFF0000FFu);
  SetObjectEmissive(1, 0x00333333u);
  SetObjectSpecularPower(1, 12);
  const gpu::Material& m = RootMesh(1).material;
  EXPECT_TRUE(RootMesh(1).useMaterial);
  EXPECT_FLOAT_EQ(m.diffuse.r, 1);
  EXPECT_FLOAT_EQ(m.diffuse.g, 0);
  EXPECT_NEAR(m.diffuse.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(m.ambient.g, 1);
  EXPECT_FLOAT_EQ(m.specular.b, 1);
  EXPECT_NEAR(m.emissive.r, 0.2f, 1e-6);
  EXPECT_FLOAT_EQ(m.emissive.a, 0);
  EXPECT_FLOAT_EQ(m.power, 12);
  ColourObject(1, 0xFF102030u);
  EXPECT_NEAR(m.diffuse.b, 0x30 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(m.specular.b, 0);  // back to the default material first
  EXPECT_EQ(RootMesh(1).textures[0].colourOp, gpu::top::SelectArg1);
  EXPECT_EQ(RootMesh(1).textures[0].colourArg1, gpu::ta::Diffuse);
}

TEST_F(SwitchesTest, VertexColourGoesIntoVerticesWithAColourOrTheMaterial) {
  MakeObjectPyramid(1, 2);
  SetObjectVertexColour(1, 0xFF123456u, 1);
  LockVertexDataForLimb(1, 0);
  EXPECT_EQ(VertexDataDiffuse(0), 0xFF123456u);
  EXPECT_EQ(VertexDataDiffuse(23), 0xFF123456u);
  UnlockVertexData();
  MakeObjectBox(2, 1, 1, 1);
  SetObjectVertexColour(2, 0xFFFF0000u, 1);  // no colour in the vertices: nothing
  EXPECT_FLOAT_EQ(RootMesh(2).material.diffuse.g, 1);
  SetObjectVertexColour(2, 0xFFFF0000u, 0);
  EXPECT_FLOAT_EQ(RootMesh(2).material.diffuse.g, 0);
  InstanceObject(3, 2);
  SetObjectVertexColour(3, 0xFF00FF00u, 1);
  EXPECT_EQ(object3d::ObjectAt(3)->customData.size(), 4u);
  EXPECT_FLOAT_EQ(RootMesh(2).material.diffuse.g, 0);  // the source is untouched
}

TEST_F(SwitchesTest, FadeSetsTheTextureFactorAlphaWithinZeroTo255) {
  MakeObjectBox(1, 1, 1, 1);
  struct Case {
    float percent;
    bool factor;
    std::uint32_t alpha;
  };
  for (const Case& c :
       {Case{50, true, 128}, Case{0, true, 0}, Case{-50, true, 0}, Case{99, true, 252},
        Case{std::nanf(""), true, 0}, Case{100, false, 0}, Case{250, false, 0}}) {
    SCOPED_TRACE(c.percent);
    FadeObject(1, c.percent);
    EXPECT_EQ(RootMesh(1).useTextureFactor, c.factor);
    if (c.factor) {
      EXPECT_EQ(RootMesh(1).textureFactor >> 24, c.alpha);
      EXPECT_TRUE(RootMesh(1).transparency);
    }
  }
  InstanceObject(2, 1);
  FadeObject(2, 25);
  const Object3D& instance = *object3d::ObjectAt(2);
  EXPECT_TRUE(instance.instanceAlphaOn);
  EXPECT_EQ(instance.instanceAlphaColour >> 24, 64u);
  EXPECT_TRUE(instance.transparentSorted);
}

TEST_F(SwitchesTest, ScrollAndScaleMoveOneCoordinateSet) {
  MakeObjectBox(1, 1, 1, 1);
  ScrollObjectTexture(1, 0.25f, -0.5f);
  ScaleObjectTexture(1, 2, 4);
  LockVertexDataForLimb(1, 0);
  EXPECT_FLOAT_EQ(VertexDataU(1), 2.5f);  // (1 + 0.25) x 2
  EXPECT_FLOAT_EQ(VertexDataV(1), -2);    // (0 - 0.5) x 4
  EXPECT_FLOAT_EQ(VertexDataV(2), 2);     // (1 - 0.5) x 4
  UnlockVertexData();
  EXPECT_TRUE(RootMesh(1).verticesDirty);
  ScrollObjectTexture(1, 1, 5, 5);  // the box has no set 1
  ScrollObjectTexture(1, 3, 5, 5);  // sets past 2 are not edited
  EXPECT_EQ(Error(), 0);
  LockVertexDataForLimb(1, 0);
  EXPECT_FLOAT_EQ(VertexDataU(1), 2.5f);
  UnlockVertexData();
}

TEST_F(SwitchesTest, NormalsAreMadeFromFacesOrSmoothedAcrossSharedCorners) {
  MakeObjectBox(1, 2, 2, 2);
  const MeshReading built = ReadLimb(1);
  SetObjectNormals(1);
  const MeshReading made = ReadLimb(1);
  for (std::size_t v = 0; v < 24; ++v) {
    EXPECT_NEAR(made.vertices[v].nx, built.vertices[v].nx, 1e-6);
    EXPECT_NEAR(made.vertices[v].ny, built.vertices[v].ny, 1e-6);
    EXPECT_NEAR(made.vertices[v].nz, built.vertices[v].nz, 1e-6);
  }
  SetObjectSmoothing(1, 50);  // a right angle differs by 2/3 on average: kept
  EXPECT_FLOAT_EQ(ReadLimb(1).vertices[0].nz, -1);
  SetObjectSmoothing(1, 100);                        // three faces meet at each corner
  const VertexRow corner = ReadLimb(1).vertices[0];  // (-1, 1, -1)
  const float third = 1 / std::sqrt(3.0f);
  EXPECT_NEAR(corner.nx, -third, 1e-6);
  EXPECT_NEAR(corner.ny, third, 1e-6);
  EXPECT_NEAR(corner.nz, -third, 1e-6);
}

}  // namespace
}  // namespace vanta::test
