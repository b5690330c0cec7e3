// OBJ and glTF models from Debian's assimp-testmodels: triangle counts against assimp's own
// command-line reader (a triangle naming a missing vertex is dropped, as it drops it), a textured box on llvmpipe wound for the default culling, a skinned model
// whose picture changes as its animation plays, and broken files refused.
#include <filesystem>
#include <fstream>

#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

using SceneTest = ModelTest;

TEST_F(SceneTest, TriangleCountsMatchAnIndependentReader) {
  ExpectCountsOfAnIndependentReader(
      kModels, {"glTF2/BoxTextured-glTF/BoxTextured.gltf",
                "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb",
                "glTF2/IndexOutOfRange/IndexOutOfRange.gltf", "OBJ/WusonOBJ.obj",
                "glTF2/simple_skin/simple_skin.gltf"});
}

TEST_F(SceneTest, TexturedBoxShowsItsPictureFromTheModelsFolder) {
  LoadObject((kModels + "glTF2/BoxTextured-glTF/BoxTextured.gltf").c_str(), 1);
  ASSERT_EQ(Error(), 0);
  RotateObject(1, 30, 40, 0);
  Centre(1);
  Draw(1, gpu::cull::None);
  const Picture both = Look();
  Draw(1);
  const Picture culled = Look();
  EXPECT_GT(culled.covered, 20000);
  EXPECT_GT(culled.colours, 50u);  // the logo's picture, not one flat colour
  EXPECT_LT(Differing(both, culled), both.covered / 100);
}

TEST_F(SceneTest, SkinnedModelChangesItsPictureAsItPlays) {
  LoadObject((kModels + "glTF2/simple_skin/simple_skin.gltf").c_str(), 1);
  ASSERT_EQ(Error(), 0);
  ASSERT_GT(TotalObjectFrames(1), 10);
  Centre(1);
  object3d::Object3D& o = *object3d::ObjectAt(1);
  object3d::AnimateObject(o);
  Draw(1, gpu::cull::None);
  const Picture first = Look();
  ASSERT_GT(first.covered, 1000);
  LoopObject(1);
  for (int update = 0; update < int(TotalObjectFrames(1)) / 4; ++update) object3d::AnimateObject(o);
  Draw(1, gpu::cull::None);
  EXPECT_GT(Differing(first, Look()), 200);
}

TEST_F(SceneTest, BrokenFilesFailCleanlyAndMakeNoObject) {
  const std::string glb = kModels + "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb";
  std::ifstream in(glb, std::ios::binary);
  const std::vector<char> whole((std::istreambuf_iterator<char>(in)), {});
  const std::string cut = ::testing::TempDir() + "cut.glb";
  std::ofstream(cut, std::ios::binary).write(whole.data(), std::streamsize(whole.size() / 2));
  for (const std::string& file :
       {cut, kModels + "glTF2/IndexOutOfRange/AllIndicesOutOfRange.gltf",
        kModels + "glTF2/MissingBin/BoxTextured.gltf"}) {
    SCOPED_TRACE(file);
    LoadObject(file.c_str(), 1);
    EXPECT_EQ(Error(), 7018);
    EXPECT_EQ(ObjectExist(1), 0);
  }
}

}  // namespace
}  // namespace vanta::test
