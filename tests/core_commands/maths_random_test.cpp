// The maths commands and the engine's random numbers against worked values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "vanta/commands.h"

namespace vanta::test {
namespace {

TEST(Random, SequencesFromASeedAreTheSameOnEverySystem) {
  // The generator's first draws after a seed of 1: 41, 18467, 6334, 26500, 19169.
  const struct {
    int n;
    int expected;
  } fresh[] = {{10, 8}, {11, 1}, {5000, 2145}, {100, (41 * 10 + 18467) % 101},
               {0, 0}, {-5, 0}, {1, 41 % 2}};
  for (const auto& c : fresh) {
    Randomize(1);
    EXPECT_EQ(Rnd(c.n), c.expected) << c.n;
  }
  // Up to 10 one draw is used, up to 100 two: the next result shows how many went.
  Randomize(1);
  Rnd(10);
  // Rnd(10) used only the draw 41, so the next call takes 18467 % 11 = 9.
  EXPECT_EQ(Rnd(10), 18467 % 11);
  Randomize(1);
  Rnd(11);
  // Rnd(11) used two draws, so Rnd(100) combines the third and fourth draws.
  EXPECT_EQ(Rnd(100), (6334 * 10 + 26500) % 101);
}

TEST(Random, EveryRangeStaysWithinZeroToN) {
  Randomize(12345);
  // The ranges span both sides of each draw-count boundary (10/11, 100/101, 1000/1001), up to
  // INT_MAX.
  for (const int n : {1, 7, 10, 11, 99, 101, 1000, 1001, 32767, 100000, 36404136, INT_MAX}) {
    for (int i = 0; i < 200; ++i) {
      const int r = Rnd(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LE(r, n) << n;
    }
  }
}

TEST(Maths, DegreesWrappingAndCurves) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float got, expected;
  } cases[] = {
      {"wrap -30", WrapValue(-30.0f), 330.0f},
      {"wrap 725.5", WrapValue(725.5f), 5.5f},
      {"wrap 360", WrapValue(360.0f), 0.0f},
      {"wrap -720", WrapValue(-720.0f), 0.0f},
      {"wrap 1e10", WrapValue(1e10f), 0.0f},
      {"wrap NaN", WrapValue(nan), 0.0f},
      {"curve, speed below 1", CurveValue(10.0f, 0.0f, 0.5f), 10.0f},
      {"curve, speed 4", CurveValue(10.0f, 0.0f, 4.0f), 2.5f},
      {"curve angle through 0", CurveAngle(10.0f, 350.0f, 2.0f), 0.0f},
      {"curve angle back through 0", CurveAngle(350.0f, 10.0f, 2.0f), 0.0f},
      {"curve angle the short way", CurveAngle(90.0f, 0.0f, 3.0f), 30.0f},
      {"cos 60", CosDegrees(60.0f), 0.5f},
      {"sin 30", SinDegrees(30.0f), 0.5f},
      {"tan 45", TanDegrees(45.0f), 1.0f},
      {"acos 0.5", AcosDegrees(0.5f), 60.0f},
      {"asin 1", AsinDegrees(1.0f), 90.0f},
      {"atan 1", AtanDegrees(1.0f), 45.0f},
      {"atan2 of (1, -1)", Atan2Degrees(1.0f, -1.0f), 135.0f},
      {"cosh 0", CoshDegrees(0.0f), 1.0f},
      {"sinh 0", SinhDegrees(0.0f), 0.0f},
      {"tanh 0", TanhDegrees(0.0f), 0.0f},
      {"square root", SquareRoot(2.25f), 1.5f},
      {"absolute", Absolute(-3.5f), 3.5f},
      {"exponential", Exponential(1.0f), 2.7182817f},
      {"ceiling", Ceiling(-1.5f), -1.0f},
      {"floor", Floor(-1.5f), -2.0f},
      {"power", Power(2.0f, 10.0f), 1024.0f},
      {"new x", NewXValue(1.0f, 90.0f, 10.0f), 11.0f},
      {"new y", NewYValue(1.0f, 90.0f, 10.0f), -9.0f},
      {"new z", NewZValue(1.0f, 0.0f, 10.0f), 11.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;
}

TEST(Maths, IntegerPartTruncatesAndMarksWhatDoesNotFit) {
  const struct {
    float x;
    int expected;
  } cases[] = {{2.7f, 2}, {-2.7f, -2}, {0.0f, 0}, {2147483520.0f, 2147483520},
               {3e9f, INT_MIN}, {-3e9f, INT_MIN}, {std::numeric_limits<float>::quiet_NaN(), INT_MIN},
               {std::numeric_limits<float>::infinity(), INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(IntegerPart(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace vanta::test
