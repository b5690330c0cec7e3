// The scene both collision worlds run: a bumpy terrain of 224 x 224 quads (100 352 triangles) in
// eight strips of rows, 500 balls and 500 boxes (radius 0.5) wandering over it, and the screen
// pixels picked each frame from a camera above the terrain looking down at it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vanta::bench {

inline constexpr int kQuads = 224, kStrips = 8, kRowsPerStrip = kQuads / kStrips;
inline constexpr int kMovers = 1000, kPicks = 1000;
inline constexpr int kWidth = 640, kHeight = 480;
inline constexpr float kMoverRadius = 0.5f;

using Point = std::array<float, 3>;

// The terrain's height at (x, z); the terrain spans -112 ... 112 on both axes.
float TerrainHeight(float x, float z);

// One strip of rows of the terrain: its vertices and its triangles (three indices each).
struct TerrainStrip {
  std::vector<Point> vertices;
  std::vector<std::uint16_t> indices;
};
TerrainStrip MakeTerrainStrip(int strip);

// Where mover i is in frame `frame` (before any push-out): it walks a circle of its own.
Point MoverPosition(int i, int frame);
inline bool MoverIsBall(int i) { return i % 2 == 0; }

// The camera: above the terrain's edge looking down at its middle.
inline constexpr Point kEye{0, 60, -150};
inline constexpr Point kLookAt{0, 0, 0};
inline constexpr float kFieldOfView = 1.0f;  // radians, vertical

// The pixels picked in frame `frame`.
std::vector<std::array<int, 2>> PickPixels(int frame);

}  // namespace vanta::bench
