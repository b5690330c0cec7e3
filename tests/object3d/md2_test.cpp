// MD2 characters from Debian's assimp-testmodels: counts against assimp's own reader, the
// picture on llvmpipe (textured, wound so that the default culling keeps the outside), the
// vertex animation changing the picture as it plays, and broken files refused.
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
  const std::vector<char> whole = Bytes(kSydney);
  const auto withInt = [&](std::size_t at, std::int32_t value) {
    std::vector<char> bytes = whole;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  // A triangle naming a vertex past the frame's vertices (the file has 342).
  std::vector<char> pastVertex = whole;
  std::int32_t trianglesAt;
  std::memcpy(&trianglesAt, whole.data() + 52, 4);
  const std::uint16_t past = 342;
  std::memcpy(pastVertex.data() + trianglesAt, &past, 2);
  ExpectLoadsFail("md2_broken",
                  {{"head.md2", Cut(whole, 40)},
                   {"cut.md2", Cut(whole, 288000)},  // the frames end at 288 824
                   {"version.md2", withInt(4, 7)},
                   {"frames.md2", withInt(40, 0x7FFFFFFF)},  // more frames than bytes
                   {"vertices.md2", withInt(24, 100000)},    // frames too small for them
                   {"offset.md2", withInt(52, -68)},         // triangles before the file
                   {"wrongkind.md2", withInt(0, 0x33504449)},  // "IDP3": an MD3 file
                   {"index.md2", pastVertex},
                   {"unknown.abc", whole}});
  LoadObject((::testing::TempDir() + "md2_broken/missing.md2").c_str(), 1);
  EXPECT_EQ(Error(), 105);
  EXPECT_EQ(ObjectExist(1), 0);
}

}  // namespace
}  // namespace vanta::test
