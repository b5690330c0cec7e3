// 3DS files from Debian's assimp-testmodels: triangle counts against assimp's own command-line
// reader, a textured cube on llvmpipe wound for the default culling, and broken files refused.
#include <filesystem>
#include <fstream>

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
  std::ifstream in(k3ds + "fels.3ds", std::ios::binary);
  const std::vector<char> whole((std::istreambuf_iterator<char>(in)), {});
  const std::string dir = ::testing::TempDir() + "three_ds_broken";
  std::filesystem::create_directories(dir);
  for (std::size_t keep : {std::size_t{4}, std::size_t{100}, whole.size() / 2}) {
    SCOPED_TRACE(keep);
    const std::string path = dir + "/cut" + std::to_string(keep) + ".3ds";
    std::ofstream(path, std::ios::binary).write(whole.data(), std::streamsize(keep));
    LoadObject(path.c_str(), 1);
    EXPECT_EQ(Error(), 7018);
    EXPECT_EQ(ObjectExist(1), 0);
  }
}

}  // namespace
}  // namespace vanta::test
