// Lit faces read back from the screen: a 10-unit box whose front face (normal -z) looks at a
// camera 20 units in front of its centre, lit by each kind of light, coloured lights, ambient
// light and fog, against the per-vertex fixed-function equations.
#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

class LightingTest : public SceneTest {
 protected:
  // The box and a camera straight in front of it: the front face lies 15 units away, over the
  // middle of the screen.
  void SetUp() override {
    SceneTest::SetUp();
    MakeObjectBox(1, 10, 10, 10);
    PositionCamera(0, 0, -20);
    RotateCamera(0, 0, 0);
  }
  std::uint32_t Middle() { return Frame(320, 240); }
};

// Light 0 shines along (0.1, -0.7, 0.2); the ambient light is 63 of 255.
const float MainLightOnFront = Lambert(0, 0, -1, 0.1f, -0.7f, 0.2f);

TEST_F(LightingTest, ANewBoxIsLitByLightZeroAndTheAmbientLight) {
  EXPECT_TRUE(PixelNear(Middle(), Grey(DefaultAmbient + 255 * MainLightOnFront), 3));
  EXPECT_TRUE(PixelNear(ReadPoint(5, 5), {0, 0, 128}, 0));  // the backdrop around it
  EXPECT_EQ(slot, 0);
}

TEST_F(LightingTest, ATexturedFaceIsTheTextureTimesTheLight) {
  LoadPlainImage(1, "#c08040");
  TextureObject(1, 1);
  const float light = (DefaultAmbient + 255 * MainLightOnFront) / 255;
  EXPECT_TRUE(PixelNear(Middle(), {192 * light, 128 * light, 64 * light}, 3));
}

TEST_F(LightingTest, ColouredLightAndAmbientLight) {
  ColourLight(0, 255, 128, 0);
  SetAmbientLight(50);
  AmbientLightColour(0x0000FFu);
  const float d = MainLightOnFront;
  EXPECT_TRUE(PixelNear(Middle(), {255 * d, 128 * d, 127 + 0.0f}, 3));
  ColourLight(0, 0x00FF00u);  // packed 0xRRGGBB
  SetAmbientLight(0);
  EXPECT_TRUE(PixelNear(Middle(), {0, 255 * d, 0}, 3));
}

// A point or spot light 5 units in front of the face: each corner of the face is sqrt(75) away
// from it, 54.7 degrees off its axis.
constexpr float CornerDistance = 8.660254f, CornerCosine = 5 / 8.660254f;

TEST_F(LightingTest, PointLightFadesWithItsRange) {
  HideLight(0);
  SetAmbientLight(0);
  MakeLight(1);
  SetPointLight(1, 0, 0, -10);
  // Range 1000: hardly any fading.
  const float far = 1 / (1 + 9 * CornerDistance * CornerDistance / (1000.0f * 1000.0f));
  EXPECT_TRUE(PixelNear(Middle(), Grey(255 * CornerCosine * far), 3));
  SetLightRange(1, 3 * CornerDistance);  // half the light a third of the range away
  EXPECT_TRUE(PixelNear(Middle(), Grey(255 * CornerCosine * 0.5f), 3));
  ColourLight(1, 0, 0, 255);
  EXPECT_TRUE(PixelNear(Middle(), {0, 0, 255 * CornerCosine * 0.5f}, 3));
  HideLight(1);
  EXPECT_TRUE(PixelNear(Middle(), Grey(0), 1));
  EXPECT_EQ(LightVisible(1), 0);
  ShowLight(1);
  EXPECT_TRUE(PixelNear(Middle(), {0, 0, 255 * CornerCosine * 0.5f}, 3));
}

TEST_F(LightingTest, SpotLightLightsInsideItsConeOnly) {
  HideLight(0);
  SetAmbientLight(0);
  MakeLight(1);
  SetSpotLight(1, 120, 130);  // the corners lie 54.7 degrees off the axis: inside
  PositionLight(1, 0, 0, -10);
  PointLight(1, 0, 0, 0);
  const float fade = 1 / (1 + 9 * CornerDistance * CornerDistance / (1000.0f * 1000.0f));
  EXPECT_TRUE(PixelNear(Middle(), Grey(255 * CornerCosine * fade), 3));
  SetSpotLight(1, 60, 80);  // now outside: dark (the light went back to the origin, looking down)
  PositionLight(1, 0, 0, -10);
  PointLight(1, 0, 0, 0);
  EXPECT_TRUE(PixelNear(Middle(), Grey(0), 1));
  EXPECT_EQ(LightType(1), 3);
}

TEST_F(LightingTest, DirectionalLightFollowsItsDirection) {
  SetAmbientLight(0);
  SetDirectionalLight(0, 0, 0, 1);  // straight at the face
  EXPECT_TRUE(PixelNear(Middle(), Grey(255), 2));
  RotateLight(0, 0, 60, 0);  // +z turned 60 degrees about y
  EXPECT_NEAR(LightDirectionX(0), 0.866f, 1e-3f);
  EXPECT_TRUE(PixelNear(Middle(), Grey(127.5f), 3));
}

TEST_F(LightingTest, LinearFogBlendsTowardsTheFogColourWithDistance) {
  FogColour(255, 0, 0);
  FogRange(0, 30);  // the face, 15 away, is half fogged
  FogOn();
  const float lit = DefaultAmbient + 255 * MainLightOnFront;
  EXPECT_TRUE(PixelNear(Middle(), {(lit + 255) / 2, lit / 2, lit / 2}, 3));
  FogDistance(15);
  EXPECT_TRUE(PixelNear(Middle(), {255, 0, 0}, 3));
  FogOff();
  EXPECT_TRUE(PixelNear(Middle(), Grey(lit), 3));
}

}  // namespace
}  // namespace vanta::test
