// Real OpenArena levels drawn and walked through by the engine, headless: the level drawn from
// its player start shows textured, lightmapped walls, shader scripts in an archive beside it
// change how its surfaces are drawn, a sphere dropped above the floor comes to rest on it, and a
// missing level or archive behaves as documented.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/core/open_engine_test.h"
#include "tests/world/workspace.h"
#include "vanta/vanta.h"

namespace vanta::test {
namespace {

const char* const kMaps = "/usr/share/games/openarena/baseoa/pak1-maps.pk3";
constexpr std::uint32_t kBackdrop = 0xFF102030u;

class LevelSceneTest : public OpenEngineTest {
 protected:
  void SetUp() override {
    OpenEngineTest::SetUp();
    SetManualSync();
  }

  // Loads `level` from `archive` and puts camera 0 at its player start, at eye height, facing
  // its way.
  void StandAtStart(const char* level, const std::string& archive = kMaps) {
    LoadWorld(archive.c_str(), level);
    ASSERT_EQ(slot, 0);
    ASSERT_EQ(WorldLoaded(), 1);
    SetCameraRange(0, 0.05f, 300);
    CameraBackdropColour(0, kBackdrop);
    PositionCamera(0, WorldStartX(), WorldStartY() + 0.4f, WorldStartZ());
    RotateCamera(0, 0, WorldStartAngle(), 0);
  }
};

TEST_F(LevelSceneTest, DrawnFromItsStartALevelShowsTexturedLitWalls) {
  StandAtStart("oa_dm4");
  Sync();
  int covered = 0, samples = 0;
  std::set<std::uint32_t> colours;
  for (int y = 8; y < 480; y += 16)
    for (int x = 8; x < 640; x += 16, ++samples) {
      const std::uint32_t c = ReadPoint(x, y) & 0xFFFFFFu;
      if (c != (kBackdrop & 0xFFFFFFu)) ++covered;
      colours.insert(c);
    }
  // The start faces into the level: walls and floor fill the view, in many shades.
  EXPECT_GT(covered, samples * 9 / 10);
  EXPECT_GT(colours.size(), 100u);
}

// Every texture of the level gets a shader, in an archive made by Python's zipfile beside the
// level's own archives: its lightmap, then a red picture (made by ImageMagick) multiplied in.
TEST_F(LevelSceneTest, ShaderScriptsBesideTheLevelDrawItsSurfacesInStages) {
  WorldWorkspace ws;
  ws.Run("ln -s " + std::string(kMaps) + " /usr/share/games/openarena/baseoa/pak4-textures.pk3 . && "
         "convert -size 16x16 xc:red red.tga");
  ws.Run("python3 - <<'EOF'\n"
         "import struct, zipfile\n"
         "bsp = zipfile.ZipFile('pak1-maps.pk3').read('maps/oa_dm4.bsp')\n"
         "offset, length = struct.unpack_from('<ii', bsp, 16)\n"
         "names = [bsp[offset + i:offset + i + 64].split(b'\\0')[0].decode() for i in range(0, length, 72)]\n"
         "script = ''.join(n + '\\n{\\n { map $lightmap }\\n { map textures/test/red.tga\\n blendfunc filter }\\n}\\n' for n in names)\n"
         "with zipfile.ZipFile('pak9-test.pk3', 'w', zipfile.ZIP_DEFLATED) as z:\n"
         "    z.writestr('scripts/test.shader', script)\n"
         "    z.write('red.tga', 'textures/test/red.tga')\n"
         "EOF");
  StandAtStart("oa_dm4", ws.Path("pak1-maps.pk3"));
  Sync();
  int red = 0, samples = 0;
  std::set<std::uint32_t> reds;
  for (int y = 8; y < 480; y += 16)
    for (int x = 8; x < 640; x += 16, ++samples) {
      const std::uint32_t c = ReadPoint(x, y);
      const std::uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
      if (r > 16 && g < 8 && b < 8) ++red;
      reds.insert(r);
    }
  // Red light wherever the lightmap is lit, in as many shades as the lightmaps have.
  EXPECT_GT(red, samples * 8 / 10);
  EXPECT_GT(reds.size(), 30u);
}

TEST_F(LevelSceneTest, ASphereDroppedAboveTheFloorComesToRestOnIt) {
  StandAtStart("oa_dm4");
  const float x = WorldStartX(), top = WorldStartY() + 1.5f, z = WorldStartZ();
  MakeObjectSphere(1, 0.5f);
  PositionObject(1, x, top, z);
  SetObjectCollisionSphere(1, 1, 0.25f, 0);
  float y = top, before = top;
  for (int frame = 0; frame < 60; ++frame) {
    before = y;
    PositionObject(1, x, y - 0.1f, z);  // gravity, as a program would apply it
    Sync();
    y = ObjectPositionY(1);
  }
  // It stopped falling: each push down is undone, and it rests above the start's feet.
  EXPECT_NEAR(y, before, 1e-3f);
  EXPECT_LT(y, top - 0.5f);
  EXPECT_GT(y, WorldStartY() - 1.5f);
  EXPECT_EQ(CollisionSlotHit(1), 1);
  EXPECT_NEAR(GetCollisionResponseY(1), 0.1f, 2e-3f);
  EXPECT_EQ(slot, 0);
}

TEST_F(LevelSceneTest, ACameraThatWouldPassThroughTheFloorIsPutBackOrStoppedOnIt) {
  StandAtStart("oa_dm4");
  const float x = WorldStartX(), y = WorldStartY() + 0.4f, z = WorldStartZ();
  SetCameraCollisionSphere(2, 0, 0.3f, 1);  // mode 1: put back where the frame began
  PositionCamera(0, x, y - 5, z);
  Sync();
  EXPECT_FLOAT_EQ(CameraPositionY(0), y);
  EXPECT_EQ(CollisionSlotHit(2), 1);
  EXPECT_EQ(CollisionSlotHit(2), 0);  // cleared by reading it
  // As an ellipsoid with the eye half a unit above its centre, the mode stays: put back again.
  SetCameraCollisionEllipsoid(2, 0, 0.3f, 0.6f, 0.3f);
  SetCollisionHeightOffset(2, 0.5f);
  PositionCamera(0, x, y - 5, z);
  Sync();
  EXPECT_FLOAT_EQ(CameraPositionY(0), y);
  DisableCollisionSlot(2);
  PositionCamera(0, x, y - 5, z);
  Sync();
  EXPECT_FLOAT_EQ(CameraPositionY(0), y - 5);  // nothing stops a camera without a slot
  EXPECT_EQ(slot, 0);
}

TEST_F(LevelSceneTest, MissingLevelsLoadNothingAndBadArchivesRaise7151) {
  LoadWorld(kMaps, "no_such_level");
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(WorldLoaded(), 0);
  Sync();  // nothing to draw, nothing to collide with
  LoadWorld("/usr/share/games/openarena/baseoa/missing.pk3", "oa_dm4");
  EXPECT_EQ(slot, 7151);
  slot = 0;
  LoadWorld("/etc/hostname", "oa_dm4");
  EXPECT_EQ(slot, 7151);
  slot = 0;
  SetObjectCollisionSphere(25, 1, 1, 0);
  EXPECT_EQ(slot, 7154);
}

}  // namespace
}  // namespace vanta::test
