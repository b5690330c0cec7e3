// MDL alias models: a model from Debian's assimp-testmodels (16-bit records) against assimp's own
// reader, on llvmpipe and animated; a small version 6 model built here for the coordinates of
// the skin's seam, frame groups and axes; and the other MDL kinds of the package refused.
#include <cstring>

#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

const std::string kMinigun = kModels + "MDL/MDL3 (3DGS A4)/minigun.MDL";

using MdlTest = ModelTest;

// A version 6 model: four vertices, a front triangle (0, 1, 2) and a back one (1, 3, 2) whose
// vertex 2 lies on the skin's seam, and two frames, the second a group of two poses.
std::vector<char> QuakeModel(std::int32_t version = 6) {
  std::vector<char> out = {'I', 'D', 'P', 'O'};
  const auto i32 = [&](std::int32_t v) {
    out.insert(out.end(), reinterpret_cast<char*>(&v), reinterpret_cast<char*>(&v) + 4);
  };
  const auto f32 = [&](float v) {
    out.insert(out.end(), reinterpret_cast<char*>(&v), reinterpret_cast<char*>(&v) + 4);
  };
  const auto bytes = [&](std::initializer_list<int> values) {
    for (int v : values) out.push_back(static_cast<char>(v));
  };
  const auto pose = [&](const char* name, int z) {
    bytes({0, 0, 0, 0, 1, 1, 1, 0});  // bounds
    char text[16] = {};
    std::strncpy(text, name, 15);
    out.insert(out.end(), text, text + 16);
    bytes({0, 0, z, 0, 1, 0, z, 0, 0, 1, z, 0, 1, 1, z, 0});
  };
  i32(version);
  for (float v : {1.0f, 2.0f, 4.0f, 10.0f, 20.0f, 30.0f, 1.0f, 0.0f, 0.0f, 0.0f}) f32(v);
  for (std::int32_t v : {1, 8, 4, 4, 2, 2, 0, 0}) i32(v);  // skins, 8 x 4, vertices ... flags
  f32(1);
  i32(0);  // one plain skin
  out.insert(out.end(), 32, 0);
  for (std::int32_t v : {0, 0, 0, 0, 6, 0, 1, 0, 2, 0, 6, 2}) i32(v);  // on seam, s, t
  for (std::int32_t v : {1, 0, 1, 2, 0, 1, 3, 2}) i32(v);              // front flag, vertices
  i32(0);
  pose("stand", 0);
  i32(1);
  i32(2);  // a group of two poses
  bytes({0, 0, 0, 0, 1, 1, 1, 0});
  f32(0.1f);
  f32(0.2f);
  pose("walk1", 1);
  pose("walk2", 2);
  return out;
}

TEST_F(MdlTest, ShortRecordModelMatchesAnIndependentReaderShowsAndPlays) {
  LoadObject(kMinigun.c_str(), 1);
  ASSERT_EQ(Error(), 0);
  EXPECT_EQ(Triangles(1), AssimpCount(kMinigun, "Faces"));
  EXPECT_FLOAT_EQ(TotalObjectFrames(1), 8);  // the header's frame count

  RotateObject(1, 20, 60, 0);
  Centre(1);
  object3d::AnimateObject(*object3d::ObjectAt(1));
  Draw(1, gpu::cull::None);
  const Picture both = Look();
  Draw(1);
  const Picture first = Look();
  ASSERT_GT(first.covered, 5000);
  EXPECT_LT(Differing(both, first), first.covered / 50);  // wound for the default culling

  LoopObject(1);
  SetObjectSpeed(1, 300);  // three frames an update
  object3d::AnimateObject(*object3d::ObjectAt(1));
  Draw(1);
  EXPECT_GT(Differing(first, Look()), 200);
}

TEST_F(MdlTest, VersionSixModelPlacesSeamsAxesAndFrameGroups) {
  const std::string path = ::testing::TempDir() + "quake.mdl";
  const std::vector<char> model = QuakeModel();
  std::ofstream(path, std::ios::binary).write(model.data(), std::streamsize(model.size()));
  LoadObject(path.c_str(), 1);
  ASSERT_EQ(Error(), 0);
  EXPECT_FLOAT_EQ(TotalObjectFrames(1), 2);
  LockVertexDataForLimb(1, 0);
  ASSERT_EQ(VertexDataVertexCount(), 6);
  // Corner 1 is vertex 1 (1, 0, 0): translate + scale x byte, second and third axes swapped.
  EXPECT_FLOAT_EQ(VertexDataPositionX(1), 11);
  EXPECT_FLOAT_EQ(VertexDataPositionY(1), 30);
  EXPECT_FLOAT_EQ(VertexDataPositionZ(1), 20);
  // Vertex 2 on the seam: the front face takes its own s, the back face s + half the width.
  EXPECT_FLOAT_EQ(VertexDataU(2), 0.5f / 8);
  EXPECT_FLOAT_EQ(VertexDataU(5), 4.5f / 8);
  EXPECT_FLOAT_EQ(VertexDataV(5), 2.5f / 4);
  EXPECT_FLOAT_EQ(VertexDataU(0), 0.5f / 8);
  EXPECT_FLOAT_EQ(VertexDataU(1), 6.5f / 8);
  UnlockVertexData();
  // The group's first pose is the second frame: z byte 1 lifts every vertex by 4.
  SetObjectFrame(1, 1);
  object3d::AnimateObject(*object3d::ObjectAt(1));
  LockVertexDataForLimb(1, 0);
  EXPECT_FLOAT_EQ(VertexDataPositionY(0), 34);
  UnlockVertexData();
}

TEST_F(MdlTest, OtherKindsAndBrokenFilesFailCleanlyAndMakeNoObject) {
  const std::string mdl = kModels + "MDL/";
  const std::vector<char> minigun = Bytes(kMinigun);
  const std::vector<char> quake = QuakeModel();
  std::vector<char> hugeTriangles = quake;
  const std::int32_t triangles = 0x10000000;
  std::memcpy(hugeTriangles.data() + 64, &triangles, 4);
  ExpectLoadsFail(
      "mdl_broken",
      {{"skeletal.mdl", Bytes(mdl + "MDL (HL1)/man.mdl")},
       {"mdl5.mdl", Bytes(mdl + "MDL5 (3DGS A5)/PhosphoricAcid_MDl5.mdl")},
       {"mdl7.mdl", Bytes(mdl + "MDL7 (3DGS A7)/Sphere_DiffPinkBlueSpec_Alpha90.mdl")},
       {"version5.mdl", QuakeModel(5)},
       {"cutskin.mdl", Cut(minigun, 100000)},
       {"cutframes.mdl", Cut(minigun, minigun.size() - 100)},
       {"cutquake.mdl", Cut(quake, quake.size() - 1)},
       {"triangles.mdl", hugeTriangles}});
}

}  // namespace
}  // namespace vanta::test
