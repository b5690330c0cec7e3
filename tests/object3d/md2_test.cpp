// MD2 characters from Debian's assimp-testmodels: counts against assimp's own reader, the
// picture on llvmpipe (textured, wound so that the default culling keeps the outside), the
// vertex animation changing the picture as it plays, and broken files refused.
#include <filesystem>
#include <fstream>

#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

const std::string kSydney = kModels + "MD2/sydney.md2";
const std::string kFaerie = kModels + "MD2/faerie.md2";

using Md2Test = ModelTest;

TEST_F(Md2Test, CountsMatchAnIndependentReader) {
  int id = 1;
  for (const std::string& file : {kSydney, kFaerie}) {
    SCOPED_TRACE(file);
    LoadObject(file.c_str(), id);
    ASSERT_EQ(Error(), 0);
    ASSERT_EQ(ObjectLimbCount(id), 1);
    LockVertexDataForLimb(id, 0);
    EXPECT_EQ(VertexDataVertexCount(), 3 * AssimpCount(file, "Faces"));
    EXPECT_EQ(VertexDataIndexCount(), 0);
    UnlockVertexData();
    EXPECT_EQ(TotalObjectFrames(id), 198);  // the frame count both headers give
    ++id;
  }
}

TEST_F(Md2Test, FacesAreWoundSoTheDefaultCullingKeepsTheOutside) {
  LoadObject(kSydney.c_str(), 1);
  ASSERT_EQ(Error(), 0);
  Centre(1);
  Draw(1, gpu::cull::None);
  const Picture both = Look();
  Draw(1);  // counter-clockwise faces culled, as by default
  const Picture culled = Look();
  ASSERT_GT(both.covered, 5000);
  EXPECT_LT(Differing(both, culled), both.covered / 50);
  // The normals made from the faces point away from the middle.
  const object3d::Object3D& o = *object3d::ObjectAt(1);
  float outward = 0;
  LockVertexDataForLimb(1, 0);
  for (int v = 0; v < VertexDataVertexCount(); ++v)
    outward += (VertexDataPositionX(v) - o.boxCentre.x) * VertexDataNormalX(v) +
               (VertexDataPositionY(v) - o.boxCentre.y) * VertexDataNormalY(v) +
               (VertexDataPositionZ(v) - o.boxCentre.z) * VertexDataNormalZ(v);
  UnlockVertexData();
  EXPECT_GT(outward, 0);
}

TEST_F(Md2Test, ShowsTexturedAndChangesItsPictureAsItPlays) {
  LoadObject(kSydney.c_str(), 1);
  LoadImage((kModels + "MD2/sydney.bmp").c_str(), 1);
  TextureObject(1, 1);
  ASSERT_EQ(Error(), 0);
  Centre(1);
  Draw(1);
  const Picture first = Look();
  EXPECT_GT(first.covered, 5000);
  EXPECT_GT(first.colours, 200u);  // the skin's colours, not one flat colour

  LoopObject(1, 0, 40);
  object3d::Object3D& o = *object3d::ObjectAt(1);
  for (int update = 0; update < 20; ++update) object3d::AnimateObject(o);
  EXPECT_FLOAT_EQ(ObjectFrame(1), 20);
  Draw(1);
  const Picture later = Look();
  EXPECT_GT(Differing(first, later), 500);

  for (int update = 0; update < 20; ++update) object3d::AnimateObject(o);  // wraps to frame 0
  EXPECT_FLOAT_EQ(ObjectFrame(1), 0);
  Draw(1);
  EXPECT_EQ(Differing(first, Look()), 0);
}

TEST_F(Md2Test, BrokenFilesFailCleanlyAndMakeNoObject) {
  std::ifstream in(kSydney, std::ios::binary);
  const std::vector<char> whole((std::istreambuf_iterator<char>(in)), {});
  const std::string dir = ::testing::TempDir() + "md2_broken";
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::string& name, std::vector<char> bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return dir + "/" + name;
  };
  const auto withInt = [&](std::size_t at, std::int32_t value) {
    std::vector<char> bytes = whole;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  struct Case {
    std::string file;
    int error;
  };
  const Case cases[] = {
      {write("head.md2", {whole.begin(), whole.begin() + 40}), 7018},
      {write("cut.md2", {whole.begin(), whole.begin() + 288000}), 7018},  // the frames end at 288 824
      {write("version.md2", withInt(4, 7)), 7018},
      {write("frames.md2", withInt(40, 0x7FFFFFFF)), 7018},  // more frames than bytes
      {write("vertices.md2", withInt(24, 100000)), 7018},    // frames too small for them
      {write("offset.md2", withInt(52, -68)), 7018},         // triangles before the file
      {write("wrongkind.md2", withInt(0, 0x33504449)), 7018},        // "IDP3": an MD3 file
      {write("unknown.abc", whole), 7018},
      {dir + "/missing.md2", 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LoadObject(c.file.c_str(), 1);
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(ObjectExist(1), 0);
  }
  // A triangle naming a vertex past the frame's vertices.
  std::vector<char> bad = whole;
  std::int32_t trianglesAt;
  std::memcpy(&trianglesAt, whole.data() + 52, 4);
  const std::uint16_t past = 342;  // the file's vertex count
  std::memcpy(bad.data() + trianglesAt, &past, 2);
  LoadObject(write("index.md2", bad).c_str(), 1);
  EXPECT_EQ(Error(), 7018);
  EXPECT_EQ(ObjectExist(1), 0);
}

}  // namespace
}  // namespace vanta::test
