// Particle systems on the screen: snow and fountains put sprites on the screen and take them
// away when deleted or hidden, move at the same pace however many cameras draw them, each
// system costs one draw a view, systems are placed from vectors, and bad numbers and sizes make
// nothing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

class ParticlesTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    AutoCameraOff();
    LoadPlainImage(1, "white");
  }

  // Makes a frame and calls visit(x, y) for each of its pixels that is not the navy backdrop.
  template <typename Visit>
  void VisitLitPixels(Visit visit) {
    Sync();
    LockPixels();
    const auto* base = reinterpret_cast<const std::uint8_t*>(GetPixelsPointer());
    const int pitch = GetPixelsPitch();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, base + y * pitch + x * 4, 4);
        if ((pixel & 0xFFFFFF) != 0x000080) visit(x, y);
      }
    UnlockPixels();
  }

  int LitPixels() {
    int lit = 0;
    VisitLitPixels([&lit](int, int) { ++lit; });
    return lit;
  }

  // Lit pixels above and below a band of 20 rows about the middle of the frame.
  std::pair<int, int> LitAboveAndBelowMiddle() {
    std::pair<int, int> counts{0, 0};
    VisitLitPixels([&counts](int, int y) {
      if (y < 230) ++counts.first;
      if (y >= 250) ++counts.second;
    });
    return counts;
  }

  int DrawCalls() {
    Sync();
    return GetCoreData()->DrawCallCount;
  }
};

TEST_F(ParticlesTest, SnowFallsOnTheScreenAndGoesWhenDeleted) {
  CreateSnowParticles(1, 1, 3000, 0, 0, 15, 20, 10, 10);
  EXPECT_EQ(slot, 0);
  const int first = LitPixels();
  EXPECT_GT(first, 300);
  const int later = LitPixels();
  EXPECT_GT(later, 300);
  DeleteParticles(1);
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(ParticlesExist(1), 0);
}

TEST_F(ParticlesTest, RisingSnowShowsToo) {
  CreateRisingParticles(1, 1, 2000, 0, 0, 15, 20, 10, 10);
  EXPECT_GT(LitPixels(), 200);
}

TEST_F(ParticlesTest, AFountainSpraysSpritesAndGoesWhenDeleted) {
  CreateParticles(2, 1, 64, 2.0f);
  PositionParticles(2, 0, -3, 15);
  SetParticleColor(2, 255, 200, 50);
  int lit = 0;
  for (int frame = 0; frame < 20; ++frame) lit = LitPixels();
  EXPECT_GT(lit, 50);
  DeleteParticles(2);
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(ParticlesTest, HiddenSystemsFreezeAndComeBack) {
  CreateParticles(2, 1, 64, 2.0f);
  PositionParticles(2, 0, -3, 15);
  for (int frame = 0; frame < 10; ++frame) LitPixels();
  HideParticles(2);
  EXPECT_EQ(LitPixels(), 0);
  ShowParticles(2);
  EXPECT_GT(LitPixels(), 20);
  EXPECT_FLOAT_EQ(GetParticlesPositionY(2), -3);
}

TEST_F(ParticlesTest, EachSystemIsOneDraw) {
  const int none = DrawCalls();
  CreateSnowParticles(1, 1, 5000, 0, 0, 15, 20, 10, 10);
  CreateParticles(2, 1, 16, 1.0f);
  CreateParticles(3, 0, 16, 1.0f);  // untextured
  for (int frame = 0; frame < 5; ++frame) DrawCalls();
  EXPECT_EQ(DrawCalls(), none + 3);
}

// A fountain launched with no upward speed and no floor: each sprite's height is -gravity t^2
// local units after t seconds, whatever its random sideways speed, so the lowest sprite on the
// screen tells how far the system has run. Seen from far away through a narrow lens, so that the
// sideways spread in depth hardly moves it on the screen; the sprites are about two pixels wide
// there, so that each covers a pixel centre wherever it falls.
class FountainPaceTest : public ParticlesTest {
 protected:
  static constexpr float Fov = 5, Distance = 200, Gravity = 5, Size = 8;

  void SetUp() override {
    ParticlesTest::SetUp();
    SetCameraFov(0, Fov);
    PositionCamera(0, 0, 0, -Distance);
  }

  // The lowest lit row after `frames` frames of a new fountain.
  int LowestSpriteRowAfter(int frames) {
    CreateParticles(2, 1, 64, Size);
    SetParticleEmitVelocity(2, 0);
    SetParticleFloor(2, 0);
    SetParticleGravity(2, Gravity);
    for (int frame = 1; frame < frames; ++frame) Sync();
    int lowest = -1;
    VisitLitPixels([&lowest](int, int y) { lowest = std::max(lowest, y); });
    DeleteParticles(2);
    return lowest;
  }

  // The lowest row of the sprites launched in the first frame after `frames` frames of 0.005 s
  // (and the clock's extra 0.00003 s a frame): their centre, plus half a sprite (its size in
  // pixels is 480 x Size / 10 / Distance).
  static float ExpectedLowestRow(int frames) {
    const float t = static_cast<float>(frames - 1) * 0.00503f;
    const float drop = Size * Gravity * t * t;
    const float pixelsPerUnit = 240 / (Distance * std::tan(Fov / 2 * 3.14159265f / 180));
    return 240 + drop * pixelsPerUnit + 480 * Size / 10 / Distance / 2;
  }
};

TEST_F(FountainPaceTest, SystemsMoveOnOnceAFrameHoweverManyCamerasDrawThem) {
  constexpr int Frames = 40;
  const float expected = ExpectedLowestRow(Frames);
  EXPECT_NEAR(LowestSpriteRowAfter(Frames), expected, 2);
  MakeCamera(1);  // a second view of the fountain, in the top left corner of the screen
  PositionCamera(1, 0, 0, -20);
  SetCameraView(1, 0, 0, 64, 64);
  EXPECT_NEAR(LowestSpriteRowAfter(Frames), expected, 2);
  EXPECT_EQ(slot, 0);
}

TEST_F(ParticlesTest, ExplicitBatchCountsMakeAFountainInThePlaceOfTheOldSystem) {
  AutoCameraOn();
  PositionCamera(0, 0, 0, -10);
  CreateSnowParticles(2, 1, 3000, 0, 0, 15, 20, 10, 10);
  PositionCamera(0, 0, 0, -10);
  EXPECT_EQ(CreateParticlesEx(2, 16, 64, 2.0f, 1), 1);
  EXPECT_EQ(slot, 0);
  EXPECT_FLOAT_EQ(CameraPositionZ(0), -10);  // the camera stays
  EXPECT_FLOAT_EQ(GetParticlesPositionY(2), 0);  // the snow's placement went with it
  PositionParticles(2, 0, -3, 15);
  int lit = 0;
  for (int frame = 0; frame < 20; ++frame) lit = LitPixels();
  EXPECT_GT(lit, 50);
  EXPECT_LT(lit, 3000);  // sprites of one fountain, not a sky of snow
  for (const auto& [flush, discard, size] :
       {std::tuple{0, 64, 2.0f}, std::tuple{-1, 64, 2.0f}, std::tuple{65, 64, 2.0f},
        std::tuple{16, 64, 0.0f}}) {
    slot = 0;
    EXPECT_EQ(CreateParticlesEx(2, flush, discard, size, 1), 0);
    EXPECT_EQ(slot, 7105) << flush << " " << discard << " " << size;
    EXPECT_FLOAT_EQ(GetParticlesPositionZ(2), 15);  // the fountain there is kept
  }
}

TEST_F(ParticlesTest, VectorsPlaceSystemsAndReceiveTheirPlacement) {
  CreateParticles(2, 1, 64, 2.0f);
  CreateVector3(1);
  SetVector3(1, 0, 0, 15);
  PositionParticlesAtVector(2, 1);
  for (int frame = 0; frame < 30; ++frame) LitPixels();
  const auto [upAbove, upBelow] = LitAboveAndBelowMiddle();
  EXPECT_GT(upAbove, 10 * upBelow + 10);  // a fountain sprays up
  SetVector3(1, 0, 0, 180);
  RotateParticlesByVector(2, 1);
  const auto [downAbove, downBelow] = LitAboveAndBelowMiddle();
  EXPECT_GT(downBelow, 10 * downAbove + 10);  // turned over, it sprays down
  EXPECT_EQ(slot, 0);

  CreateVector3(3);
  GetParticlesPositionVector(3, 2);
  EXPECT_EQ(GetZVector3(3), 15);
  GetParticlesRotationVector(3, 2);
  EXPECT_EQ(GetZVector3(3), 180);
  EXPECT_EQ(GetXVector3(3), 0);

  CreateVector2(4);
  struct Case {
    const char* what;
    void (*command)();
    int error;
  };
  const Case cases[] = {
      {"position from a missing vector", [] { PositionParticlesAtVector(2, 9); }, 7801},
      {"rotation from a 2-vector", [] { RotateParticlesByVector(2, 4); }, 7801},
      {"position into a 2-vector", [] { GetParticlesPositionVector(4, 2); }, 7801},
      {"rotation into a missing vector", [] { GetParticlesRotationVector(9, 2); }, 7801},
      {"a missing system", [] { PositionParticlesAtVector(5, 1); }, 7102},
      {"system 0", [] { GetParticlesPositionVector(1, 0); }, 7104}};
  for (const Case& c : cases) {
    slot = 0;
    c.command();
    EXPECT_EQ(slot, c.error) << c.what;
  }
  EXPECT_FLOAT_EQ(GetParticlesPositionZ(2), 15);
  GetParticlesRotationVector(3, 2);
  EXPECT_EQ(GetZVector3(3), 180);
}

TEST_F(ParticlesTest, BadNumbersAndSizesMakeNothing) {
  struct Case {
    int id, count, error;
  };
  for (const Case c : {Case{0, 10, 7104}, Case{22000001, 10, 7104}, Case{5, -1, 7105},
                       Case{5, 2147483647, 7105}}) {
    slot = 0;
    CreateSnowParticles(c.id, 1, c.count, 0, 0, 0, 10, 10, 10);
    EXPECT_EQ(slot, c.error) << c.id << " " << c.count;
    EXPECT_EQ(ParticlesExist(5), 0);
  }
  for (const auto& [frequency, size] : {std::pair{0, 1.0f}, std::pair{-4, 1.0f},
                                        std::pair{10, 0.0f}, std::pair{10, -2.0f}}) {
    slot = 0;
    CreateParticles(5, 1, frequency, size);
    EXPECT_EQ(slot, 7105) << frequency << " " << size;
    EXPECT_EQ(ParticlesExist(5), 0);
  }
  slot = 0;
  CreateSnowParticles(5, 1, 0, 0, 0, 0, 10, 10, 10);  // an empty system is fine
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(ParticlesExist(5), 1);
  CreateParticles(5, 1, 10, 1);
  EXPECT_EQ(slot, 7101);
  slot = 0;
  SetParticleGravity(6, 1);
  EXPECT_EQ(slot, 7102);
  slot = 0;
  SetParticleGravity(-1, 1);
  EXPECT_EQ(slot, 7104);
  slot = 0;
  SetParticleColorPercent(6, 1, 2, 3);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(LitPixels(), 0);
}

}  // namespace
}  // namespace vanta::test
