// Particle systems on the screen: snow and fountains put sprites on the screen and take them
// away when deleted or hidden, each system costs one draw, and bad numbers and sizes make
// nothing.
#include <cstring>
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

  // Pixels of the frame that are not the navy backdrop.
  int LitPixels() {
    Sync();
    LockPixels();
    const auto* base = reinterpret_cast<const std::uint8_t*>(GetPixelsPointer());
    const int pitch = GetPixelsPitch();
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, base + y * pitch + x * 4, 4);
        if ((pixel & 0xFFFFFF) != 0x000080) ++lit;
      }
    UnlockPixels();
    return lit;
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
