// The level both engines load and the camera path both fly along: an OpenArena level out of
// Debian's maps package (its textures from the archives beside it), a camera at eye height over
// the level's player start turning a full circle while it sways, 640 x 480, 90 degrees across.
// Places are in the level's own units and axes (z up); each engine converts them as it converts
// the level.
#pragma once

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

namespace vanta::bench {

inline constexpr int kWidth = 640, kHeight = 480;
inline constexpr float kFieldOfView = 73.74f;  // degrees, vertical: 90 across at 4:3
inline const std::string kArchive = "/usr/share/games/openarena/baseoa/pak1-maps.pk3";
inline const std::string kLevel = "oa_dm4";
inline constexpr int kPathFrames = 120;

struct LevelPoint {
  float x = 0, y = 0, z = 0;
};

// The camera's place and the point it looks at in frame `frame`, around `start`.
inline void CameraOnPath(const LevelPoint& start, int frame, LevelPoint& eye, LevelPoint& target) {
  const float turn = static_cast<float>(frame % kPathFrames) / kPathFrames * 6.2831853f;
  eye = {start.x + 24 * std::sin(turn * 2), start.y + 24 * std::cos(turn * 3), start.z + 26};
  target = {eye.x + 100 * std::cos(turn), eye.y + 100 * std::sin(turn), eye.z - 10};
}

// Each engine opened and the level loaded in the process that draws with it: the function that
// draws frame n and waits until GL has finished it, or an empty function when it cannot open.
// `loadMs` receives the milliseconds the level itself took to load, the engine already open.
using PathFrame = std::function<void(int frame)>;
PathFrame OpenEngineLevel(const LevelPoint& start, double& loadMs);
PathFrame OpenPeerLevel(const LevelPoint& start, double& loadMs);

// Milliseconds `load()` takes.
template <typename Load>
double MillisecondsOf(Load load) {
  const auto begun = std::chrono::steady_clock::now();
  load();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
}

}  // namespace vanta::bench
