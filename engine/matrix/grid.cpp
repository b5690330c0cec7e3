// The grid list and the checks of every command.
#include <algorithm>

#include "engine/display/services.h"
#include "engine/matrix/grid.h"

namespace vanta::matrix {

MatrixState& State() {
  static auto& state = *new MatrixState;
  return state;
}

gpu::Device* Device() { return display::GetDevice(); }

void MatrixGrid::TouchPointRow(std::int32_t z) {
  // Point row z is a corner of cell rows z-1 and z, clamped to 0 to tilesZ-1. So z = 0 touches row
  // 0 only, and z = tilesZ touches row tilesZ-1 only.
  dirtyFirst = std::min(dirtyFirst, std::max(z - 1, 0));
  dirtyLast = std::max(dirtyLast, std::min(z, tilesZ - 1));
}

void MatrixGrid::TouchAll() {
  dirtyFirst = 0;
  dirtyLast = tilesZ - 1;
}

MatrixGrid* FindGrid(int id) {
  // Ids start at 1, so 0 is out of range.
  if (id < 1 || id > MaxId) {
    RaiseError(error::OutOfRange);
    return nullptr;
  }
  MatrixGrid* grid = State().grids.Find(id);
  if (!grid) RaiseError(error::Missing);
  return grid;
}

MatrixGrid* FindGridPoint(int id, int x, int z) {
  MatrixGrid* grid = FindGrid(id);
  // Point coordinates run 0 to tilesX and 0 to tilesZ inclusive, one more than the cell counts.
  if (grid && (x < 0 || x > grid->tilesX || z < 0 || z > grid->tilesZ)) {
    RaiseError(error::OutsideGrid);
    return nullptr;
  }
  return grid;
}

}  // namespace vanta::matrix
