#include "bench/draw3d/scene.h"

#include <cmath>

namespace vanta::bench {

namespace {
constexpr int kColumns = 50, kRows = 40;
constexpr float kSpacing = 1.0f, kDistance = 40.0f, kHalfSize = 0.35f;
}  // namespace

std::vector<BoxVertex> BoxVertices() {
  // Per face: the normal and the two directions its corners spread along.
  struct Face {
    float n[3], a[3], b[3];
  };
  const Face faces[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                         {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  std::vector<BoxVertex> vertices;
  for (const Face& f : faces) {
    const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (const auto& c : corners) {
      BoxVertex v{};
      v.x = (f.n[0] + c[0] * f.a[0] + c[1] * f.b[0]) * kHalfSize;
      v.y = (f.n[1] + c[0] * f.a[1] + c[1] * f.b[1]) * kHalfSize;
      v.z = (f.n[2] + c[0] * f.a[2] + c[1] * f.b[2]) * kHalfSize;
      v.nx = f.n[0];
      v.ny = f.n[1];
      v.nz = f.n[2];
      v.u = (c[0] + 1) / 2;
      v.v = (1 - c[1]) / 2;
      vertices.push_back(v);
    }
  }
  return vertices;
}

std::vector<std::uint16_t> BoxIndices() {
  std::vector<std::uint16_t> indices;
  for (std::uint16_t face = 0; face < 6; ++face) {
    const std::uint16_t first = face * 4;
    for (std::uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(first + i);
  }
  return indices;
}

std::vector<std::uint32_t> CheckerTexels() {
  std::vector<std::uint32_t> texels;
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x)
      texels.push_back(((x / 8 + y / 8) % 2) ? 0xFFE0C080u : 0xFF406080u);
  return texels;
}

void WorldMatrices(int frame, std::vector<Matrix>& worlds) {
  worlds.resize(kMeshes);
  for (int i = 0; i < kMeshes; ++i) {
    const float angle = 0.01f * static_cast<float>(frame) * (1.0f + static_cast<float>(i % 7)) +
                        static_cast<float>(i);
    const float c = std::cos(angle), s = std::sin(angle);
    const float x = (static_cast<float>(i % kColumns) - kColumns / 2.0f + 0.5f) * kSpacing;
    const float y = (static_cast<float>(i / kColumns) - kRows / 2.0f + 0.5f) * kSpacing;
    // A turn about y, then about x by the same angle, then the place.
    worlds[static_cast<std::size_t>(i)] = {c,      s * s, -s * c, 0, 0, c, s, 0,
                                           s,      -c * s, c * c, 0, x, y, kDistance, 1};
  }
}

Matrix ViewMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix ProjectionMatrix() {
  const float nearZ = 1.0f, farZ = 100.0f;
  const float yScale = 1.0f / std::tan(0.5f * 0.9f), xScale = yScale * kHeight / kWidth;
  const float q = farZ / (farZ - nearZ);
  return {xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, q, 1, 0, 0, -q * nearZ, 0};
}

}  // namespace vanta::bench
