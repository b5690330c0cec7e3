// The swept sphere with sliding, on triangles laid out by hand: a floor it lands on, a wall it
// slides along, a corner it stops at, and moves too short to count.
#include <gtest/gtest.h>

#include <vector>

#include "engine/world/ellipsoid_sweep.h"

namespace vanta::test {
namespace {

using world::SweepUnitSphere;
using world::Triangle;
using world::Vec3;

// Two triangles covering the square of side 2·half around `centre` across the two axes other
// than `normalAxis`.
std::vector<Triangle> Square(Vec3 centre, int normalAxis, float half) {
  const int u = (normalAxis + 1) % 3, v = (normalAxis + 2) % 3;
  const auto corner = [&](float su, float sv) {
    Vec3 p = centre;
    p[static_cast<std::size_t>(u)] += su * half;
    p[static_cast<std::size_t>(v)] += sv * half;
    return p;
  };
  return {{corner(-1, -1), corner(1, -1), corner(1, 1)}, {corner(-1, -1), corner(1, 1), corner(-1, 1)}};
}

TEST(SweepTest, FallingOntoAFloorStopsJustAboveIt) {
  const auto floor = Square({0, 0, 0}, 1, 50);
  const auto r = SweepUnitSphere({0, 5, 0}, {0, -10, 0}, floor, 5);
  EXPECT_TRUE(r.hit);
  EXPECT_NEAR(r.position[1], 1.001f, 1e-4f);
  EXPECT_NEAR(r.position[0], 0, 1e-5f);
}

TEST(SweepTest, MovingIntoAWallSlidesAlongIt) {
  // A wall at x = 3 facing −x; the sphere moves 10 units right and 10 forward.
  const auto wall = Square({3, 0, 0}, 0, 100);
  const auto r = SweepUnitSphere({0, 0, 0}, {10, 0, 10}, wall, 5);
  EXPECT_TRUE(r.hit);
  EXPECT_NEAR(r.position[0], 2 - 0.001f, 1e-3f);
  EXPECT_NEAR(r.position[2], 10, 1e-2f);  // the movement along the wall is kept
}

TEST(SweepTest, EdgesAndCornersStopTheSphere) {
  // A small triangle whose corner lies on the path, off its plane's reach through the face.
  const std::vector<Triangle> small = {{Vec3{0, 0, 5}, Vec3{0, 3, 8}, Vec3{0, -3, 8}}};
  const auto r = SweepUnitSphere({0, 0, 0}, {0, 0, 10}, small, 1);
  EXPECT_TRUE(r.hit);
  EXPECT_NEAR(r.position[2], 4 - 0.001f, 1e-3f);
}

TEST(SweepTest, MissesAndTinyMovesLeaveThingsAlone) {
  const auto floor = Square({0, 0, 0}, 1, 1);
  const auto away = SweepUnitSphere({10, 5, 0}, {0, -10, 0}, floor, 5);
  EXPECT_FALSE(away.hit);
  EXPECT_FLOAT_EQ(away.position[1], -5);
  const auto tiny = SweepUnitSphere({0, 5, 0}, {0.001f, 0, 0}, floor, 5);
  EXPECT_FLOAT_EQ(tiny.position[0], 0);
  // Moving away from a surface it rests on is never stopped by it.
  const auto up = SweepUnitSphere({0, 1.0005f, 0}, {0, 3, 0}, floor, 5);
  EXPECT_FALSE(up.hit);
}

}  // namespace
}  // namespace vanta::test
