// The scene's terrain, movers and picked pixels.
#include "bench/collision/scene.h"

#include <cmath>
#include <random>

namespace vanta::bench {

float TerrainHeight(float x, float z) {
  return 2.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f) + 0.5f * std::sin(z * 0.7f + x * 0.1f);
}

TerrainStrip MakeTerrainStrip(int strip) {
  TerrainStrip s;
  const int firstRow = strip * kRowsPerStrip;
  for (int r = 0; r <= kRowsPerStrip; ++r)
    for (int c = 0; c <= kQuads; ++c) {
      const float x = static_cast<float>(c - kQuads / 2);
      const float z = static_cast<float>(firstRow + r - kQuads / 2);
      s.vertices.push_back({x, TerrainHeight(x, z), z});
    }
  const int row = kQuads + 1;
  for (int r = 0; r < kRowsPerStrip; ++r)
    for (int c = 0; c < kQuads; ++c) {
      const auto at = [&](int rr, int cc) { return static_cast<std::uint16_t>(rr * row + cc); };
      for (std::uint16_t i : {at(r, c), at(r + 1, c), at(r, c + 1), at(r, c + 1), at(r + 1, c),
                              at(r + 1, c + 1)})
        s.indices.push_back(i);
    }
  return s;
}

Point MoverPosition(int i, int frame) {
  // Movers start on a 40 x 25 grid over the middle of the terrain, 2 apart, each circling.
  const float cx = static_cast<float>(i % 40) * 2.0f - 40, cz = static_cast<float>(i / 40) * 2.0f - 25;
  const float angle = static_cast<float>(frame) * 0.05f + static_cast<float>(i) * 0.7f;
  const float x = cx + 1.5f * std::cos(angle), z = cz + 1.5f * std::sin(angle);
  return {x, TerrainHeight(x, z) + 0.3f, z};
}

std::vector<std::array<int, 2>> PickPixels(int frame) {
  std::mt19937 random(static_cast<unsigned>(frame) + 1);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(kHeight / 4, kHeight - 1);
  std::vector<std::array<int, 2>> pixels(kPicks);
  for (auto& p : pixels) p = {x(random), y(random)};
  return pixels;
}

}  // namespace vanta::bench
