// MD3 characters from Debian's OpenArena player models (unpacked from the package's archive by
// unzip): counts against assimp's own reader, the parts hung on their tags, animation.cfg's
// ranges played over the other half standing, the skins' pictures on llvmpipe, the picture
// changing as a character walks, and broken characters refused.
#include <cstdlib>
#include <filesystem>

#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

const std::string kArchive = "/usr/share/games/openarena/baseoa/pak2-players.pk3";

class Md3Test : public ModelTest {
 protected:
  static std::string Players() { return ::testing::TempDir() + "md3/models/players/"; }

  static void SetUpTestSuite() {
    const std::string command = "unzip -o -q " + kArchive +
                                " 'models/players/major/*' 'models/players/penguin/*' -d " +
                                ::testing::TempDir() + "md3";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // The positions of limb `limb` as the object shows them at `frame`.
  static std::vector<float> PositionsAt(int id, int limb, float frame) {
    SetObjectFrame(id, frame);
    object3d::AnimateObject(*object3d::ObjectAt(id));
    std::vector<float> positions;
    LockVertexDataForLimb(id, limb);
    for (int v = 0; v < VertexDataVertexCount(); ++v)
      positions.insert(positions.end(),
                       {VertexDataPositionX(v), VertexDataPositionY(v), VertexDataPositionZ(v)});
    UnlockVertexData();
    return positions;
  }

  static float MeanHeight(int id, int limb) {
    LockVertexDataForLimb(id, limb);
    float sum = 0;
    for (int v = 0; v < VertexDataVertexCount(); ++v) sum += VertexDataPositionY(v);
    const float mean = sum / float(VertexDataVertexCount());
    UnlockVertexData();
    return mean;
  }
};

TEST_F(Md3Test, CharactersCountLikeAnIndependentReader) {
  struct Case {
    const char* name;
    float frames;  // where the last range of its animation.cfg ends
  };
  int id = 1;
  for (const Case& c : {Case{"major", 268}, Case{"penguin", 261}}) {
    SCOPED_TRACE(c.name);
    // The name of a file that does not exist stands for the folder of the parts.
    LoadObject((Players() + c.name + ".md3").c_str(), id);
    ASSERT_EQ(Error(), 0);
    // assimp reads a character's three parts together when given one of them.
    const std::string lower = Players() + c.name + "/lower.md3";
    EXPECT_EQ(Triangles(id), AssimpCount(lower, "Faces"));
    EXPECT_EQ(ObjectLimbCount(id), AssimpCount(lower, "Meshes"));
    EXPECT_FLOAT_EQ(TotalObjectFrames(id), c.frames);
    ++id;
  }
  // A file that names no folder is read alone.
  LoadObject((Players() + "major/head.md3").c_str(), id);
  ASSERT_EQ(Error(), 0);
  EXPECT_EQ(ObjectLimbCount(id), 1);
  EXPECT_EQ(Triangles(id), 190);
}

TEST_F(Md3Test, PartsHangOnTheirTagsAndRangesPlayOverTheOtherHalfStanding) {
  LoadObject((Players() + "major.md3").c_str(), 1);
  ASSERT_EQ(Error(), 0);
  ASSERT_EQ(ObjectLimbCount(1), 3);  // legs, torso, head
  EXPECT_LT(MeanHeight(1, 0) + 5, MeanHeight(1, 1));
  EXPECT_LT(MeanHeight(1, 1) + 5, MeanHeight(1, 2));

  // TORSO_GESTURE (95 ... 131): the torso moves over standing legs; the head goes with it.
  EXPECT_EQ(PositionsAt(1, 0, 100), PositionsAt(1, 0, 120));
  EXPECT_NE(PositionsAt(1, 1, 100), PositionsAt(1, 1, 120));
  EXPECT_NE(PositionsAt(1, 2, 100), PositionsAt(1, 2, 120));
  // LEGS_WALK (184 ... 193): the legs walk (carrying the torso on their tag).
  EXPECT_NE(PositionsAt(1, 0, 185), PositionsAt(1, 0, 189));
  // BOTH_DEATH1 (0 ... 28): both halves fall.
  EXPECT_NE(PositionsAt(1, 0, 2), PositionsAt(1, 0, 20));
  EXPECT_NE(PositionsAt(1, 1, 2), PositionsAt(1, 1, 20));
}

TEST_F(Md3Test, ShowsItsSkinsWoundForTheDefaultCullingAndWalks) {
  LoadObject((Players() + "major.md3").c_str(), 1);
  LoadObject((Players() + "penguin.md3").c_str(), 2);
  ASSERT_EQ(Error(), 0);
  // Every surface shows the picture its skin names (the penguin's head skin names a .jpg that
  // the folder holds as .tga).
  for (int id : {1, 2})
    for (const object3d::Mesh* mesh : object3d::ObjectAt(id)->meshList) {
      ASSERT_FALSE(mesh->textures.empty());
      EXPECT_NE(mesh->textures[0].imageId, 0) << mesh->textures[0].name;
    }

  LoopObject(1, 184, 193);  // LEGS_WALK
  object3d::Object3D& o = *object3d::ObjectAt(1);
  object3d::AnimateObject(o);
  Centre(1);
  Draw(1, gpu::cull::None);
  const Picture both = Look();
  Draw(1);
  const Picture first = Look();
  ASSERT_GT(first.covered, 5000);
  EXPECT_GT(first.colours, 200u);  // the skins' colours, not one flat colour
  EXPECT_LT(Differing(both, first), first.covered / 50);

  for (int update = 0; update < 4; ++update) object3d::AnimateObject(o);
  Draw(1);
  EXPECT_GT(Differing(first, Look()), 500);
}

TEST_F(Md3Test, BrokenCharactersFailCleanlyAndMakeNoObject) {
  namespace fs = std::filesystem;
  const std::string dir = ::testing::TempDir() + "md3_broken/";
  fs::remove_all(dir);
  // A copy of the character's parts, animation.cfg and skins (not its pictures).
  const auto copy = [&](const std::string& name) {
    fs::create_directories(dir + name);
    for (const auto& entry : fs::directory_iterator(Players() + "major"))
      if (entry.path().extension() != ".tga")
        fs::copy_file(entry.path(), dir + name + "/" + entry.path().filename().string());
    return dir + name + "/";
  };
  fs::remove(copy("headless") + "head.md3");
  const std::vector<char> lower = Bytes(Players() + "major/lower.md3");
  std::ofstream(copy("cut") + "lower.md3", std::ios::binary)
      .write(lower.data(), static_cast<std::streamsize>(lower.size() / 2));
  std::ofstream(copy("md2") + "upper.md3", std::ios::binary)
      .write("IDP2\x08\0\0\0", 8);

  struct Case {
    std::string name;
    int error;
  };
  for (const Case& c : {Case{"headless", 7018}, Case{"cut", 7018}, Case{"md2", 7018},
                        Case{"nothing", 105}}) {
    SCOPED_TRACE(c.name);
    LoadObject((dir + c.name + ".md3").c_str(), 1);
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(ObjectExist(1), 0);
  }

  // An animation.cfg that cannot be read leaves each part's own frames.
  std::ofstream(copy("badconfig") + "animation.cfg") << "0 29 x 15\n";
  LoadObject((dir + "badconfig.md3").c_str(), 1);
  EXPECT_EQ(Error(), 0);
  EXPECT_FLOAT_EQ(TotalObjectFrames(1), 213);  // lower.md3's frames
}

}  // namespace
}  // namespace vanta::test
