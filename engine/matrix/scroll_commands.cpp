// Scrolling a grid by one row or column. Points shift along the axis and the edge that comes
// in repeats the row or column one in from the far edge, so a grid whose opposite edges match
// stays seamless; tiles shift by cells and wrap around. Only the points change: UpdateMatrix
// sends them.
#include <vector>

#include "engine/matrix/grid.h"
#include "vanta/terrain.h"

namespace vanta {

using namespace matrix;

namespace {

// Where point line k (0 ... n) comes from after a scroll by `step` (+1 or -1).
std::int32_t PointSource(std::int32_t k, std::int32_t n, std::int32_t step) {
  if (step > 0) return k == 0 ? n - 1 : k - 1;
  return k == n ? 1 : k + 1;
}

// Where cell line c (0 ... n - 1) comes from.
std::int32_t CellSource(std::int32_t c, std::int32_t n, std::int32_t step) {
  return ((c - step) % n + n) % n;
}

void Scroll(int id, bool alongZ, std::int32_t step) {
  MatrixGrid* grid = FindGrid(id);
  if (!grid) return;
  MatrixGrid& g = *grid;
  const std::vector<GridPoint> old = g.points;
  auto oldPoint = [&](std::int32_t x, std::int32_t z) -> const GridPoint& {
    return old[static_cast<std::size_t>(z) * static_cast<std::size_t>(g.PointsX()) +
               static_cast<std::size_t>(x)];
  };
  const std::int32_t n = alongZ ? g.tilesZ : g.tilesX;
  for (std::int32_t z = 0; z <= g.tilesZ; ++z)
    for (std::int32_t x = 0; x <= g.tilesX; ++x) {
      const std::int32_t k = alongZ ? z : x;
      const std::int32_t from = PointSource(k, n, step);
      GridPoint& point = g.Point(x, z);
      const std::int32_t tile = point.tile;
      point = alongZ ? oldPoint(x, from) : oldPoint(from, z);
      point.tile = tile;
    }
  for (std::int32_t z = 0; z < g.tilesZ; ++z)
    for (std::int32_t x = 0; x < g.tilesX; ++x) {
      const std::int32_t from = CellSource(alongZ ? z : x, n, step);
      g.Point(x, z).tile = alongZ ? oldPoint(x, from).tile : oldPoint(from, z).tile;
    }
  g.TouchAll();
}

}  // namespace

void ScrollMatrixRowsForward(int id) { Scroll(id, true, 1); }
void ScrollMatrixRowsBack(int id) { Scroll(id, true, -1); }
void ScrollMatrixColumnsRight(int id) { Scroll(id, false, 1); }
void ScrollMatrixColumnsLeft(int id) { Scroll(id, false, -1); }

}  // namespace vanta
