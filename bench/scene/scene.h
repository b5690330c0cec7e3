// The scene both engines draw: 2 000 boxes, each an object (scene node) of its own, on a grid in
// front of a camera at the origin looking along +z, textured with one checker picture (a BMP file
// both load), lit by one directional light and a quarter ambient light, each turned about y
// every frame at its own speed. 640 x 480.
#pragma once

#include <functional>
#include <string>

namespace vanta::bench {

inline constexpr int kWidth = 640, kHeight = 480;
inline constexpr int kColumns = 50, kRows = 40;  // 2 000 boxes
inline constexpr float kSpacing = 3, kBoxSize = 2, kDepth = 100;
inline constexpr float kFieldOfView = 61.962135f;  // degrees, vertical
inline constexpr float kLightDirection[3] = {0.1f, -0.7f, 0.2f};

// Box i's place and its y angle in frame `frame`, in degrees.
inline void BoxPlace(int i, float& x, float& y, float& z) {
  x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kSpacing;
  y = (static_cast<float>(i / kColumns) - (kRows - 1) / 2.0f) * kSpacing;
  z = kDepth;
}
inline float BoxAngle(int i, int frame) {
  return static_cast<float>(frame) * (0.5f + static_cast<float>(i % 7) * 0.25f);
}

// Each engine opened in the process that draws with it: the function that draws one frame and
// waits until GL has finished it, or an empty function when it cannot open.
std::function<void()> OpenEngineScene(const std::string& picture);
std::function<void()> OpenPeerScene(const std::string& picture);

}  // namespace vanta::bench
