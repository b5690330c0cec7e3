// Tessellating curved surfaces: the control points are blended in the level's own units, then
// converted like every other vertex.
#include "engine/world/patch_mesh.h"

#include <algorithm>
#include <cmath>

namespace vanta::world {
namespace {

// A control point as plain numbers: position, surface uv, lightmap uv, normal, colour.
struct Point {
  float v[14];
};

Point ToPoint(const BspVertex& b) {
  return {{b.position[0], b.position[1], b.position[2], b.surface[0], b.surface[1], b.lightmap[0],
           b.lightmap[1], b.normal[0], b.normal[1], b.normal[2], float(b.rgba[0]), float(b.rgba[1]),
           float(b.rgba[2]), float(b.rgba[3])}};
}

BspVertex ToBsp(const Point& p) {
  BspVertex b;
  b.position = {p.v[0], p.v[1], p.v[2]};
  b.surface = {p.v[3], p.v[4]};
  b.lightmap = {p.v[5], p.v[6]};
  const float length = std::sqrt(p.v[7] * p.v[7] + p.v[8] * p.v[8] + p.v[9] * p.v[9]);
  const float scale = length > 0 ? 1 / length : 0;
  b.normal = {p.v[7] * scale, p.v[8] * scale, p.v[9] * scale};
  for (int i = 0; i < 4; ++i)
    b.rgba[i] = static_cast<std::uint8_t>(std::clamp(std::lround(p.v[10 + i]), 0L, 255L));
  return b;
}

// The quadratic Bézier curve through a, b, c at t.
Point Bezier(const Point& a, const Point& b, const Point& c, float t) {
  const float s = 1 - t, wa = s * s, wb = 2 * s * t, wc = t * t;
  Point out;
  for (int i = 0; i < 14; ++i) out.v[i] = wa * a.v[i] + wb * b.v[i] + wc * c.v[i];
  return out;
}

// How far the middle control point pulls the curve away from the chord a-c, in level units.
float Bulge(const Vec3& a, const Vec3& b, const Vec3& c) {
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    const float mid = (a[i] + 2 * b[i] + c[i]) / 4 - (a[i] + c[i]) / 2;
    sum += mid * mid;
  }
  return std::sqrt(sum);
}

float Cross(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n) {
  const Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Vec3 x{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return x[0] * n[0] + x[1] * n[1] + x[2] * n[2];
}

}  // namespace

int PatchSteps(std::span<const BspVertex> controls, int width, int height) {
  float bulge = 0;
  const auto at = [&](int x, int y) { return controls[std::size_t(y) * std::size_t(width) + std::size_t(x)].position; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x + 2 < width; x += 2) bulge = std::max(bulge, Bulge(at(x, y), at(x + 1, y), at(x + 2, y)));
  for (int x = 0; x < width; ++x)
    for (int y = 0; y + 2 < height; y += 2) bulge = std::max(bulge, Bulge(at(x, y), at(x, y + 1), at(x, y + 2)));
  // A piece cut into n steps strays about bulge / n² from its chords.
  int steps = kMinPatchSteps;
  while (steps < kMaxPatchSteps && bulge / float(steps * steps) > kPatchTolerance) steps *= 2;
  return steps;
}

void TessellatePatch(std::span<const BspVertex> controls, int width, int height, int steps,
                     std::vector<WorldVertex>& vertices, std::vector<std::uint32_t>& indices) {
  const int columns = (width - 1) / 2 * steps + 1, rows = (height - 1) / 2 * steps + 1;
  const auto control = [&](int x, int y) {
    return ToPoint(controls[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
  };
  const auto first = static_cast<std::uint32_t>(vertices.size());
  std::vector<BspVertex> grid;
  grid.reserve(std::size_t(columns) * std::size_t(rows));
  for (int row = 0; row < rows; ++row) {
    const int pieceY = std::min(row / steps, (height - 1) / 2 - 1);
    const float t = float(row - pieceY * steps) / float(steps);
    for (int column = 0; column < columns; ++column) {
      const int pieceX = std::min(column / steps, (width - 1) / 2 - 1);
      const float s = float(column - pieceX * steps) / float(steps);
      Point across[3];
      for (int k = 0; k < 3; ++k)
        across[k] = Bezier(control(pieceX * 2, pieceY * 2 + k), control(pieceX * 2 + 1, pieceY * 2 + k),
                           control(pieceX * 2 + 2, pieceY * 2 + k), s);
      grid.push_back(ToBsp(Bezier(across[0], across[1], across[2], t)));
    }
  }
  for (const BspVertex& v : grid) vertices.push_back(ToWorldVertex(v));
  // Level polygons wind so that (b − a) × (c − a) points away from their normal.
  for (int row = 0; row + 1 < rows; ++row)
    for (int column = 0; column + 1 < columns; ++column) {
      const auto a = std::uint32_t(row * columns + column), b = a + 1, c = a + std::uint32_t(columns), d = c + 1;
      const bool flip = Cross(grid[a].position, grid[c].position, grid[b].position, grid[a].normal) +
                            Cross(grid[d].position, grid[b].position, grid[c].position, grid[d].normal) > 0;
      const std::uint32_t quad[2][3] = {{a, c, b}, {b, c, d}};
      for (const auto& tri : quad) {
        indices.push_back(first + tri[0]);
        indices.push_back(first + (flip ? tri[2] : tri[1]));
        indices.push_back(first + (flip ? tri[1] : tri[2]));
      }
    }
}

}  // namespace vanta::world
