// The ground height: on the plane of the cell triangle a point lies in (cells split from their
// south-west to their north-east corner), the cell found by truncating x / cellWidth and
// z / cellDepth and clamping its corners to the grid. The expected height is the plane through
// the triangle's three corners, solved here by Cramer's rule.
#include <cmath>

#include "tests/scene/scene_fixture.h"

namespace vanta::test {
namespace {

float Formula(int i, int j) { return static_cast<float>(3 * i - 2 * j + (i * j) % 5); }

struct Corner {
  double x, z, h;
};

// The height at (x, z) of the plane through a, b and c.
double PlaneHeight(Corner a, Corner b, Corner c, double x, double z) {
  const double ux = b.x - a.x, uz = b.z - a.z, uh = b.h - a.h;
  const double vx = c.x - a.x, vz = c.z - a.z, vh = c.h - a.h;
  const double det = ux * vz - uz * vx;
  const double s = ((x - a.x) * vz - (z - a.z) * vx) / det;
  const double t = (ux * (z - a.z) - uz * (x - a.x)) / det;
  return a.h + s * uh + t * vh;
}

double ExpectedHeight(double width, double depth, int tilesX, int tilesZ, double x, double z) {
  const double cw = width / tilesX, cd = depth / tilesZ;
  const auto truncated = [](double q) { return static_cast<int>(std::trunc(q)); };
  const auto clampTo = [](int v, int most) { return v < 0 ? 0 : v > most ? most : v; };
  const int ti = truncated(x / cw), tj = truncated(z / cd);
  const int i = clampTo(ti, tilesX), i1 = clampTo(ti + 1, tilesX);
  const int j = clampTo(tj, tilesZ), j1 = clampTo(tj + 1, tilesZ);
  const double x0 = cw * i, z0 = cd * j;
  const Corner sw{x0, z0, Formula(i, j)}, ne{x0 + cw, z0 + cd, Formula(i1, j1)};
  const bool northWest = (x - x0) / cw <= (z - z0) / cd;
  const Corner third = northWest ? Corner{x0, z0 + cd, Formula(i, j1)}
                                 : Corner{x0 + cw, z0, Formula(i1, j)};
  return PlaneHeight(sw, third, ne, x, z);
}

struct Grid {
  float width, depth;
  int tilesX, tilesZ;
};

TEST_F(SceneTest, GroundHeightLiesOnTheCellTrianglesPlane) {
  // Square cells, and cells twice as wide as deep (where the diagonal is not at 45 degrees).
  for (const Grid grid : {Grid{100, 60, 10, 6}, Grid{80, 20, 4, 4}}) {
    CreateMatrix(1, grid.width, grid.depth, grid.tilesX, grid.tilesZ);
    for (int j = 0; j <= grid.tilesZ; ++j)
      for (int i = 0; i <= grid.tilesX; ++i) SetMatrixHeight(1, i, j, Formula(i, j));
    const float cw = grid.width / grid.tilesX, cd = grid.depth / grid.tilesZ;
    std::vector<std::pair<float, float>> points;
    for (int j = 0; j <= grid.tilesZ; ++j)
      for (int i = 0; i <= grid.tilesX; ++i) {
        points.push_back({i * cw, j * cd});                         // grid points
        points.push_back({(i + 0.5f) * cw, (j + 0.5f) * cd});       // cell centres
        points.push_back({(i + 0.7f) * cw, (j + 0.2f) * cd});       // south-east triangles
        points.push_back({(i + 0.2f) * cw, (j + 0.9f) * cd});       // north-west triangles
        points.push_back({(i + 0.25f) * cw, (j + 0.25f) * cd});     // on the diagonal
        points.push_back({(i + 0.1f) * cw, (j + 0.3f) * cd});       // north-west, dx > dz
      }
    for (const auto& outside : {std::pair{-0.3f * cw, 0.45f * cd}, std::pair{-2.5f * cw, 17.0f},
                                std::pair{grid.width + 7, 0.6f * cd}, std::pair{13.0f, -40.0f},
                                std::pair{grid.width + 50, grid.depth + 50}})
      points.push_back(outside);
    for (const auto& [x, z] : points)
      EXPECT_NEAR(GetGroundHeight(1, x, z),
                  ExpectedHeight(grid.width, grid.depth, grid.tilesX, grid.tilesZ, x, z), 1e-3)
          << grid.tilesX << "x" << grid.tilesZ << " at (" << x << ", " << z << ")";
    EXPECT_EQ(slot, 0);
    DeleteMatrix(1);
  }
}

}  // namespace
}  // namespace vanta::test
