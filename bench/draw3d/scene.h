// The scene both renderers draw: one textured box of 24 vertices (position, normal, texture
// coordinates), placed 2 000 times on a grid in front of the camera, each turning at its own
// speed; one directional light and a checker texture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vanta::bench {

inline constexpr int kWidth = 640, kHeight = 480, kMeshes = 2000;

struct BoxVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

using Matrix = std::array<float, 16>;  // row vectors, translation in the fourth row

std::vector<BoxVertex> BoxVertices();       // 24
std::vector<std::uint16_t> BoxIndices();    // 36; both renderers draw without culling
std::vector<std::uint32_t> CheckerTexels();  // 64 x 64, 0xAARRGGBB
inline constexpr int kTextureSize = 64;

// Each mesh's world matrix in frame `frame`.
void WorldMatrices(int frame, std::vector<Matrix>& worlds);
Matrix ViewMatrix();        // the camera at the origin looking along +z
Matrix ProjectionMatrix();  // left-handed perspective, depth 0..1

// The light: direction (towards where it shines) and colours.
inline constexpr float kLightDirection[3] = {0.3f, -0.5f, 0.8f};
inline constexpr float kLightDiffuse[3] = {1.0f, 0.95f, 0.9f};
inline constexpr float kAmbient[3] = {0.25f, 0.25f, 0.3f};

}  // namespace vanta::bench
