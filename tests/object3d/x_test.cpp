// X files from Debian's assimp-testmodels, text, binary and compressed: triangle counts against
// assimp's own command-line reader, the three encodings of one cube read alike, a textured model
// on llvmpipe, skinned and animated models whose picture changes as they play, and broken files
// refused.
#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

using XFileTest = ModelTest;

const std::string kX = kModels + "X/";

TEST_F(XFileTest, TriangleCountsMatchAnIndependentReader) {
  ExpectCountsOfAnIndependentReader(
      kX, {"test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x", "test.x",
           "anim_test.x", "Testwuson.X", "BCN_Epileptic.X", "fromtruespace_bin32.x",
           "kwxport_test_cubewithvcolors.x"});
}

TEST_F(XFileTest, TextBinaryAndCompressedEncodingsReadAlike) {
  LoadObject((kX + "test_cube_text.x").c_str(), 1);
  LoadObject((kX + "test_cube_binary.x").c_str(), 2);
  LoadObject((kX + "test_cube_compressed.x").c_str(), 3);
  ASSERT_EQ(Error(), 0);
  const object3d::Mesh& text = *object3d::ObjectAt(1)->meshList.at(0);
  for (int id : {2, 3}) {
    const object3d::Mesh& other = *object3d::ObjectAt(id)->meshList.at(0);
    EXPECT_EQ(other.vertices, text.vertices);
    EXPECT_EQ(other.indices, text.indices);
  }
}

TEST_F(XFileTest, TexturedModelShowsItsPicture) {
  LoadObject((kX + "test.x").c_str(), 1);
  ASSERT_EQ(Error(), 0);
  RotateObject(1, 30, 40, 0);
  Centre(1);
  Draw(1);
  const Picture culled = Look();
  EXPECT_GT(culled.covered, 20000);
  EXPECT_GT(culled.colours, 20u);  // the picture's colours, not one flat colour
  Draw(1, gpu::cull::None);
  EXPECT_LT(Differing(Look(), culled), culled.covered / 100);
}

TEST_F(XFileTest, SkinnedAndAnimatedModelsChangeTheirPictureAsTheyPlay) {
  int id = 1;
  for (const char* file : {"anim_test.x", "Testwuson.X"}) {
    SCOPED_TRACE(file);
    LoadObject((kX + file).c_str(), id);
    ASSERT_EQ(Error(), 0);
    ASSERT_GT(TotalObjectFrames(id), 4);
    object3d::Object3D& o = *object3d::ObjectAt(id);
    EXPECT_FALSE(o.meshList.at(0)->bones.empty());
    object3d::AnimateObject(o);
    Centre(id);
    Draw(id, gpu::cull::None);
    const Picture first = Look();
    ASSERT_GT(first.covered, 1000);
    LoopObject(id);
    SetObjectSpeed(id, TotalObjectFrames(id) * 100 / 8);  // an eighth of the animation an update
    object3d::AnimateObject(o);
    object3d::AnimateObject(o);
    Draw(id, gpu::cull::None);
    EXPECT_GT(Differing(first, Look()), 200);
    ++id;
  }
}

TEST_F(XFileTest, BrokenFilesFailCleanlyAndMakeNoObject) {
  std::vector<BrokenFile> files;
  for (const std::string kind : {"text", "binary", "compressed"}) {
    const std::vector<char> whole = Bytes(kX + "test_cube_" + kind + ".x");
    for (std::size_t keep : {std::size_t{10}, whole.size() / 3, whole.size() * 2 / 3})
      files.push_back({kind + "_cut" + std::to_string(keep) + ".x", Cut(whole, keep)});
  }
  ExpectLoadsFail("x_broken", files);
}

}  // namespace
}  // namespace vanta::test
