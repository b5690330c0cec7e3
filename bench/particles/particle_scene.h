// The scene both engines draw: a 64 x 64-tile grid 200 units square over rolling hills,
// textured with one checker picture repeated on every tile and lit by one directional light;
// 20 000 snowflakes falling over the whole grid from 35 units up at about 3 units a second; and
// a fountain of 2 000 sprites thrown up from a point on the ground, falling back under gravity
// and fading. The camera stands at the near edge looking over the grid. 640 x 480.
//
// The simulation runs on a fixed step of 5 ms a frame on both sides, so that each draws the same
// number of particles whatever the frame rate; both start already filled.
#pragma once

#include <cmath>
#include <functional>
#include <string>

namespace vanta::bench {

inline constexpr int kWidth = 640, kHeight = 480;
inline constexpr float kGridSize = 200;
inline constexpr int kTiles = 64;
inline constexpr int kFlakes = 20000;
inline constexpr float kSnowTop = 35, kSnowFloor = 0;  // flakes melt at the ground
inline constexpr int kFountainSprites = 2000;
inline constexpr float kFountainX = 100, kFountainZ = 130;
inline constexpr float kStepSeconds = 0.005f;
inline constexpr float kFieldOfView = 61.962135f;  // degrees, vertical
inline constexpr float kLightDirection[3] = {0.1f, -0.7f, 0.2f};
inline constexpr float kEye[3] = {100, 30, 10}, kLookAt[3] = {100, 5, 120};

inline float HillHeight(float x, float z) {
  return 6 * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 6;
}

// The surface normal of the hills at (x, z), from the slopes either side.
inline void HillNormal(float x, float z, float normal[3]) {
  const float dx = HillHeight(x + 1, z) - HillHeight(x - 1, z);
  const float dz = HillHeight(x, z + 1) - HillHeight(x, z - 1);
  const float length = std::sqrt(dx * dx + 4 + dz * dz);
  normal[0] = -dx / length;
  normal[1] = 2 / length;
  normal[2] = -dz / length;
}

// Each engine opened in the process that draws with it: the function that draws one frame and
// waits until GL has finished it, or an empty function when it cannot open.
std::function<void()> OpenEngineParticles(const std::string& picture);
std::function<void()> OpenPeerParticles(const std::string& picture);

}  // namespace vanta::bench
