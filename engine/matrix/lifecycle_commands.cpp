// Making and deleting grids. A grid's size is checked against the device's 32-bit buffer
// lengths and the memory the machine has free before anything is allocated.
#include <cstdint>
#include <memory>

#include "engine/camera/services.h"
#include "engine/matrix/grid.h"
#include "platform/sys/machine.h"
#include "vanta/terrain.h"

namespace vanta {

using namespace matrix;

namespace {

// Bytes a grid of `cells` cells needs: vertices (with the device's copy), points, indices.
bool FitsInMemory(std::uint64_t cells, std::uint64_t points) {
  // Rejects a grid whose vertex buffer length would not fit the device's 32-bit size.
  const std::uint64_t vertexBytes = cells * 4 * sizeof(GridVertex);
  if (vertexBytes > UINT32_MAX) return false;
  // Vertices are counted twice, plus 20 bytes per point and the two-byte indices of one piece. For
  // 100×100 that is 2 880 000 + 204 020 + 131 064 bytes.
  const std::uint64_t total = vertexBytes * 2 + points * sizeof(GridPoint) + PieceTriangles * 6;
  const std::uint64_t available = sys::ReadPhysicalMemory().availableBytes;
  // An available count of 0 is taken as enough. Otherwise the total must stay under half of the
  // free memory.
  return available == 0 || total < available / 2;
}

bool CheckCreation(int id, float width, float depth, int tilesX, int tilesZ) {
  // The comma operator raises the error and then returns false.
  if (id < 1 || id > MaxId) return RaiseError(error::OutOfRange), false;
  if (State().grids.Contains(id)) return RaiseError(error::Exists), false;
  // Written as !(x > 0) so that NaN is rejected too.
  if (!(width > 0) || !(depth > 0)) return RaiseError(error::BadExtent), false;
  if (tilesX <= 0 || tilesZ <= 0) return RaiseError(error::BadTiles), false;
  // The extents are later converted to int32, so they must lie between 1 and INT32_MAX.
  if (width < 1 || depth < 1 || width > INT32_MAX || depth > INT32_MAX) {
    ShowRuntimeError("Invalid parameter specifed for matrix creation");
    return RaiseError(error::CreateFailed), false;
  }
  // The counts are widened to 64 bits before multiplying, so the products cannot overflow.
  const auto x = static_cast<std::uint64_t>(tilesX), z = static_cast<std::uint64_t>(tilesZ);
  if (!FitsInMemory(x * z, (x + 1) * (z + 1))) {
    ShowRuntimeError("Unable to allocate tile properties array for matrix");
    return RaiseError(error::CreateFailed), false;
  }
  return true;
}

}  // namespace

void CreateMatrix(int id, float width, float depth, int tilesX, int tilesZ) {
  if (!CheckCreation(id, width, depth, tilesX, tilesZ)) return;
  auto grid = std::make_unique<MatrixGrid>();
  grid->width = static_cast<std::int32_t>(width);
  grid->depth = static_cast<std::int32_t>(depth);
  grid->tilesX = tilesX;
  grid->tilesZ = tilesZ;
  grid->points.resize(static_cast<std::size_t>(tilesX + 1) * static_cast<std::size_t>(tilesZ + 1));
  // ReleaseGrid frees whichever buffers were made, and the grid is never added to the list.
  if (!BuildBuffers(*grid)) {
    ReleaseGrid(*grid);
    RaiseError(error::CreateFailed);
    return;
  }
  // The turn about x lays the grid's local x-y plane flat in the world, as grid.h describes.
  grid->placement.rotation = {90, 0, 0};
  grid->placement.Rebuild();
  State().grids.Add(id, std::move(grid));
  // The camera hint scales with the grid size; a 100 by 100 grid passes 20.
  camera::PlaceForNewObject((width + depth) / 10);
}

void DeleteMatrix(int id) {
  if (!FindGrid(id)) return;
  std::unique_ptr<MatrixGrid> grid = State().grids.Remove(id);
  ReleaseGrid(*grid);
}

int MatrixExists(int id) {
  if (id < 1 || id > MaxId) return RaiseError(error::OutOfRange), 0;
  return State().grids.Contains(id) ? 1 : 0;
}

}  // namespace vanta
