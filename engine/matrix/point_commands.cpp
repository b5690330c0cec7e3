// Editing a grid's points (heights, normals, tiles), reading heights back, the ground height
// between points, and sending edits to the device.
#include <cstdint>

#include "engine/matrix/grid.h"
#include "vanta/terrain.h"

namespace vanta {

using namespace matrix;

namespace {

bool TileInAtlas(const MatrixGrid& grid, int tile) {
  const std::int64_t tiles = static_cast<std::int64_t>(grid.divideX) * grid.divideZ;
  if (tile >= 1 && tile <= tiles) return true;
  RaiseError(error::BadTile);
  return false;
}

// a / b, or 0 when b is 0.
float Quotient(float a, float b) { return b == 0 ? 0.0f : a / b; }

}  // namespace

void SetMatrixHeight(int id, int x, int z, float height) {
  if (MatrixGrid* grid = FindGridPoint(id, x, z)) {
    grid->Point(x, z).height = height;
    grid->TouchPointRow(z);
  }
}

float GetMatrixHeight(int id, int x, int z) {
  MatrixGrid* grid = FindGridPoint(id, x, z);
  return grid ? grid->Point(x, z).height : 0.0f;
}

void SetMatrixNormal(int id, int x, int z, float nx, float ny, float nz) {
  if (MatrixGrid* grid = FindGridPoint(id, x, z)) {
    float* normal = grid->Point(x, z).normal;
    normal[0] = nx;
    normal[1] = nz;
    normal[2] = -ny;
    grid->TouchPointRow(z);
  }
}

void SetMatrixTile(int id, int x, int z, int tile) {
  MatrixGrid* grid = FindGrid(id);
  if (!grid) return;
  if (x < 0 || x >= grid->tilesX || z < 0 || z >= grid->tilesZ) {
    RaiseError(error::OutsideGrid);
    return;
  }
  if (!TileInAtlas(*grid, tile)) return;
  grid->Point(x, z).tile = tile;
  grid->TouchPointRow(z);
}

void FillMatrix(int id, float height, int tile) {
  MatrixGrid* grid = FindGrid(id);
  if (!grid || !TileInAtlas(*grid, tile)) return;
  for (GridPoint& point : grid->points) point.height = height;
  for (std::int32_t z = 0; z < grid->tilesZ; ++z)
    for (std::int32_t x = 0; x < grid->tilesX; ++x) grid->Point(x, z).tile = tile;
  grid->TouchAll();
}

void RandomizeMatrixHeights(int id, int maximum) {
  MatrixGrid* grid = FindGrid(id);
  if (!grid) return;
  for (GridPoint& point : grid->points)
    point.height = maximum > 0 ? static_cast<float>(State().random.Next() % maximum) : 0.0f;
  grid->TouchAll();
}

float GetGroundHeight(int id, float x, float z) {
  MatrixGrid* grid = FindGrid(id);
  if (!grid) return 0;
  MatrixGrid& g = *grid;
  const float cellWidth = g.CellWidth(), cellDepth = g.CellDepth();
  // The cell index by truncation, held within -1 ... most so that a point far outside (or NaN)
  // cannot overflow; the cells are then clamped to the grid.
  auto truncated = [](float q, std::int32_t most) {
    return !(q > -1.0f) ? -1 : q >= static_cast<float>(most) ? most : static_cast<std::int32_t>(q);
  };
  auto clamp = [](std::int32_t v, std::int32_t most) { return v < 0 ? 0 : v > most ? most : v; };
  const std::int32_t ti = truncated(x / cellWidth, g.tilesX), tj = truncated(z / cellDepth, g.tilesZ);
  const std::int32_t i = clamp(ti, g.tilesX), i1 = clamp(ti + 1, g.tilesX);
  const std::int32_t j = clamp(tj, g.tilesZ), j1 = clamp(tj + 1, g.tilesZ);
  const float h00 = g.Point(i, j).height, h10 = g.Point(i1, j).height;
  const float h01 = g.Point(i, j1).height, h11 = g.Point(i1, j1).height;
  const float x0 = cellWidth * static_cast<float>(i), z0 = cellDepth * static_cast<float>(j);
  const float dx = x - x0, dz = z - z0, t = Quotient(dz, cellDepth);
  const float hd = h00 + t * (h11 - h00), xd = x0 + cellWidth * t;
  // The north-west triangle (SW, NW, NE) holds the points at or above the diagonal. Comparing
  // dx with dz would pick the wrong triangle in cells that are not square.
  if (dx * cellDepth <= dz * cellWidth) {
    const float he = h00 + t * (h01 - h00);
    return hd + Quotient(x - xd, x0 - xd) * (he - hd);
  }
  const float he = h10 + t * (h11 - h10);
  return hd + Quotient(x - xd, x0 + cellWidth - xd) * (he - hd);
}

void UpdateMatrix(int id) {
  if (MatrixGrid* grid = FindGrid(id)) SendDirtyRows(*grid);
}

}  // namespace vanta
