// Terrain grids on the screen and their commands: tiles of an atlas where the cells are, the
// depth buffer shared with the objects, edits shown only after UpdateMatrix, scrolling, and
// the errors that leave nothing made.
#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

class GridTest : public SceneTest {
 protected:
  // A 100 x 100 grid of 4 x 4 cells textured from a red | green atlas: the western half red, the
  // eastern half green; seen from above its southern edge, looking at its middle.
  void SetUp() override {
    SceneTest::SetUp();
    AutoCameraOff();
    const std::string atlas = Scratch() + "/atlas.png";
    const std::string command = "convert -size 64x64 xc:red xc:lime +append " + atlas;
    ASSERT_EQ(std::system(command.c_str()), 0);
    LoadImage(atlas.c_str(), 1);
    CreateMatrix(1, 100, 100, 4, 4);
    SetMatrixTexture(1, 1, 2, 1);
    for (int z = 0; z < 4; ++z)
      for (int x = 2; x < 4; ++x) SetMatrixTile(1, x, z, 2);
    UpdateMatrix(1);
    PositionCamera(50, 60, -10);
    PointCamera(50, 0, 50);
  }
  static constexpr Rgb Red{255, 0, 0}, Green{0, 255, 0};
};

TEST_F(GridTest, CellsShowTheirAtlasTiles) {
  EXPECT_TRUE(PixelNear(Frame(160, 240), Red, 8));
  EXPECT_TRUE(PixelNear(ReadPoint(480, 240), Green, 8));
  EXPECT_EQ(GetMatrixTileCount(1), 2);
  EXPECT_EQ(MatrixHasTexture(1), 1);
  EXPECT_EQ(GetMatrixWireframe(1), 0);
  DeleteMatrix(1);
  EXPECT_TRUE(PixelNear(Frame(160, 240), {0, 0, 128}, 0));
  EXPECT_EQ(slot, 0);
}

TEST_F(GridTest, ObjectsBelowTheGroundAreHiddenAndAboveItSeen) {
  MakeObjectBox(1, 10, 10, 10);  // white, unlit
  SetObjectLight(1, 0);
  PositionObject(1, 50, -8, 50);  // wholly under the ground in the middle of the view
  EXPECT_FALSE(PixelNear(Frame(320, 240), Grey(255), 60));
  PositionObject(1, 50, 4, 50);  // standing out of it
  EXPECT_TRUE(PixelNear(Frame(320, 240), Grey(255), 1));
}

TEST_F(GridTest, EditsShowAfterUpdateAndScrollingWraps) {
  const std::uint32_t before = Frame(480, 240);
  SetMatrixTile(1, 2, 2, 1);
  SetMatrixTile(1, 3, 2, 1);
  SetMatrixTile(1, 2, 1, 1);
  SetMatrixTile(1, 3, 1, 1);
  EXPECT_EQ(Frame(480, 240), before);  // not sent yet
  UpdateMatrix(1);
  EXPECT_TRUE(PixelNear(Frame(480, 240), Red, 8));
  // Two scrolls to the right move the red columns 0 and 1 to columns 2 and 3.
  for (int x = 0; x < 4; ++x) SetMatrixHeight(1, x, 0, static_cast<float>(x));
  SetMatrixHeight(1, 4, 0, 0);  // column 4 matches column 0
  ScrollMatrixColumnsRight(1);
  ScrollMatrixColumnsRight(1);
  UpdateMatrix(1);
  // The nearest cell row (0) was not edited: columns 0, 1 green now, columns 2, 3 red.
  EXPECT_TRUE(PixelNear(Frame(480, 400), Red, 8));
  EXPECT_TRUE(PixelNear(ReadPoint(160, 400), Green, 8));
  ScrollMatrixColumnsRight(1);
  ScrollMatrixColumnsRight(1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(GetMatrixHeight(1, x, 0), x) << x;
  EXPECT_EQ(GetMatrixHeight(1, 4, 0), 0);
  EXPECT_EQ(slot, 0);
}

TEST_F(SceneTest, BadNumbersAndSizesRaiseTheirErrorsAndMakeNothing) {
  struct Case {
    int id;
    float width, depth;
    int tilesX, tilesZ, error;
  };
  for (const Case c : {Case{0, 10, 10, 2, 2, 7010}, Case{22000001, 10, 10, 2, 2, 7010},
                       Case{2, 0, 10, 2, 2, 7011}, Case{2, 10, -1, 2, 2, 7011},
                       Case{2, 10, 10, 0, 2, 7012}, Case{2, 10, 10, 2, -5, 7012},
                       Case{2, 0.5f, 10, 2, 2, 7015}, Case{2, 10, 10, 2147483647, 2147483647, 7015},
                       Case{2, 10, 10, 1000000, 1000000, 7015}}) {
    slot = 0;
    CreateMatrix(c.id, c.width, c.depth, c.tilesX, c.tilesZ);
    EXPECT_EQ(slot, c.error) << c.id << " " << c.width << " " << c.tilesX << "x" << c.tilesZ;
    if (c.id == 2) {
      EXPECT_EQ(MatrixExists(2), 0);
    }
  }
  CreateMatrix(1, 10, 10, 1, 1);
  slot = 0;
  CreateMatrix(1, 10, 10, 1, 1);
  EXPECT_EQ(slot, 7009);
  slot = 0;
  SetMatrixHeight(1, 1, 1, 5);  // a 1 x 1 grid has points 0 ... 1
  EXPECT_EQ(slot, 0);
  SetMatrixTile(1, 1, 0, 1);  // but one cell
  EXPECT_EQ(slot, 7017);
  slot = 0;
  SetMatrixTile(1, 0, 0, 2);  // a plain grid's atlas has one tile
  EXPECT_EQ(slot, 7016);
  slot = 0;
  SetMatrixTexture(1, 9, 1, 1);
  EXPECT_EQ(slot, 502);
  EXPECT_EQ(MatrixHasTexture(1), 0);
  slot = 0;
  GetGroundHeight(3, 0, 0);
  EXPECT_EQ(slot, 7013);
}

}  // namespace
}  // namespace vanta::test
