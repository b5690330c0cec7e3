// 3DS files from Debian's assimp-testmodels: triangle counts against assimp's own command-line
// reader, a textured cube on llvmpipe wound for the default culling, and broken files refused.
#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

using ThreeDsTest = ModelTest;

const std::string k3ds = kModels + "3DS/";

TEST_F(ThreeDsTest, TriangleCountsMatchAnIndependentReader) {
  ExpectCountsOfAnIndependentReader(k3ds,
                                    {"fels.3ds", "cubes_with_alpha.3DS", "RotatingCube.3DS",
                                     "cube_with_diffuse_texture.3DS",
                                     "CameraRollAnimWithChildObject.3ds"},
                                    true);
}

TEST_F(ThreeDsTest, TexturedCubeShowsItsPictureWoundForTheDefaultCulling) {
  LoadObject((k3ds + "cube_with_diffuse_texture.3DS").c_str(), 1);
  LoadObject((k3ds + "fels.3ds").c_str(), 2);
  ASSERT_EQ(Error(), 0);
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    RotateObject(id, 30, 40, 0);
    Centre(id);
    Draw(id);
    const Picture culled = Look();
    EXPECT_GT(culled.covered, 20000);
    Draw(id, gpu::cull::None);
    EXPECT_LT(Differing(Look(), culled), culled.covered / 100);
    if (id == 1) {
      EXPECT_GT(culled.colours, 20u);  // the picture's colours, not one flat colour
    }
  }
}

TEST_F(ThreeDsTest, BrokenFilesFailCleanlyAndMakeNoObject) {
  const std::vector<char> whole = Bytes(k3ds + "fels.3ds");
  ExpectLoadsFail("three_ds_broken", {{"cut4.3ds", Cut(whole, 4)},
                                      {"cut100.3ds", Cut(whole, 100)},
                                      {"half.3ds", Cut(whole, whole.size() / 2)}});
}

}  // namespace
}  // namespace vanta::test
