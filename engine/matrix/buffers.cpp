// A grid's device buffers: four vertices per cell (so each cell carries its own atlas
// rectangle) and 16-bit indices, two triangles a cell split from its south-west to its north-east
// corner. A grid with more than 65 535 indices draws one piece of 21 844 triangles repeatedly:
// every cell's indices follow the same pattern, so one piece rebased to 0 serves them all.
#include <algorithm>
#include <cstdint>

#include "engine/matrix/grid.h"
#include "engine/shared/release.h"

namespace vanta::matrix {

namespace {

// Returns false so each build step can end with return Fail(...).
bool Fail(const char* message) {
  ShowRuntimeError(message);
  return false;
}

// Texture coordinates of a cell's SW, NW, NE and SE corners for atlas tile `tile`.
void TileCorners(const MatrixGrid& g, std::int32_t tile, float u[4], float v[4]) {
  // Tiles are numbered from 1, row by row across divideX columns. With divideX 4, tile 6 is column
  // 1, row 1.
  const std::int32_t column = (tile - 1) % g.divideX;
  const std::int32_t row = (tile - 1 - column) / g.divideX;
  const float su = 1.0f / static_cast<float>(g.divideX), sv = 1.0f / static_cast<float>(g.divideZ);
  const float u0 = static_cast<float>(column) * su, v0 = static_cast<float>(row) * sv;
  // Each edge moves inward by the inset, and the south corners (SW, SE) take the tile's larger v.
  // With divideX 4 and divideZ 2, tile 6 spans u 0.25 to 0.5 and v 0.5 to 1.0 before the inset.
  u[0] = u[1] = u0 + g.insetU;
  u[2] = u[3] = u0 + su - g.insetU;
  v[1] = v[2] = v0 + g.insetV;
  v[0] = v[3] = v0 + sv - g.insetV;
}

void WriteCell(MatrixGrid& g, std::int32_t i, std::int32_t j, bool withTile, GridVertex* out) {
  // Corners run SW, NW, NE, SE, which matches the index pattern 0 1 2 / 0 2 3 in MakeIndices and
  // splits the cell along SW to NE.
  const std::int32_t corners[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
  // Without a texture, each cell maps the whole 0 to 1 range once.
  float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 0, 1};
  if (withTile) TileCorners(g, g.Point(i, j).tile, u, v);
  for (int c = 0; c < 4; ++c) {
    const GridPoint& p = g.Point(corners[c][0], corners[c][1]);
    // Local x and y are the point indices times the cell size, and local z is -height. The diffuse
    // colour is white with alpha 0.
    out[c] = {static_cast<float>(corners[c][0]) * g.CellWidth(),
              static_cast<float>(corners[c][1]) * g.CellDepth(),
              -p.height,
              p.normal[0],
              p.normal[1],
              p.normal[2],
              0x00FFFFFFu,
              u[c],
              v[c]};
  }
}

bool MakeIndices(gpu::Device& device, MatrixGrid& g) {
  // A 100×100 grid needs 60 000 indices and gets all of them. A 200×200 grid needs 240 000, so
  // only 21 844 × 3 = 65 532 are made and DrawGrid reuses them piece by piece.
  const std::uint32_t all = g.Cells() * 6;
  const std::uint32_t count = all <= 65535 ? all : PieceTriangles * 3;
  // Two bytes per 16-bit index.
  if (!gpu::Succeeded(device.CreateIndexBuffer(count * 2, gpu::usage::WriteOnly, gpu::format::INDEX16,
                                           gpu::Pool::Default, g.indexBuffer)))
    return Fail("Failed to create index buffer for matrix");
  void* data = nullptr;
  if (!gpu::Succeeded(g.indexBuffer->Lock(0, 0, data, 0)))
    return Fail("Failed to lock index buffer for matrix");
  auto* indices = static_cast<std::uint16_t*>(data);
  constexpr std::uint16_t Pattern[6] = {0, 1, 2, 0, 2, 3};
  for (std::uint32_t n = 0; n < count; ++n)
    indices[n] = static_cast<std::uint16_t>(n / 6 * 4 + Pattern[n % 6]);
  if (!gpu::Succeeded(g.indexBuffer->Unlock())) return Fail("Failed to unlock index buffer");
  return true;
}

}  // namespace

bool BuildBuffers(MatrixGrid& g) {
  gpu::Device* device = Device();
  if (!device) return Fail("Failed to create matrix vertex buffer");
  if (!gpu::Succeeded(device->CreateVertexBuffer(g.Cells() * 4 * sizeof(GridVertex), gpu::usage::Dynamic,
                                             GridFvf, gpu::Pool::Default, g.vertexBuffer)))
    return Fail("Failed to create matrix vertex buffer");
  // Marks every row dirty so that SendDirtyRows fills the whole new vertex buffer.
  g.TouchAll();
  SendDirtyRows(g);
  // A failed lock inside SendDirtyRows only shows its message, and the build still goes on to make
  // the indices.
  return g.vertexBuffer && MakeIndices(*device, g);
}

void SendDirtyRows(MatrixGrid& g) {
  // dirtyFirst above dirtyLast means no row is pending, as after the reset below.
  if (!g.vertexBuffer || g.dirtyFirst > g.dirtyLast) return;
  // A cell row is tilesX × 4 contiguous vertices of 36 bytes each, so the dirty rows form one
  // locked range. With tilesX 10 and rows 2 to 3, the lock covers 2 880 bytes from offset 2 880.
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(g.tilesX) * 4 * sizeof(GridVertex);
  const auto first = static_cast<std::uint32_t>(g.dirtyFirst);
  const auto rows = static_cast<std::uint32_t>(g.dirtyLast - g.dirtyFirst + 1);
  // The range is cleared before the lock, so a failed lock drops those rows instead of retrying
  // them.
  g.dirtyFirst = INT32_MAX;
  g.dirtyLast = -1;
  void* data = nullptr;
  if (!gpu::Succeeded(g.vertexBuffer->Lock(first * rowBytes, rows * rowBytes, data, 0))) {
    ShowRuntimeError("Failed to lock vertex buffer for matrix manipulation");
    return;
  }
  auto* out = static_cast<GridVertex*>(data);
  // Untextured grids get the full 0 to 1 coordinates in place of atlas tiles.
  const bool textured = g.texture != nullptr;
  for (std::uint32_t j = first; j < first + rows; ++j)
    for (std::int32_t i = 0; i < g.tilesX; ++i, out += 4)
      WriteCell(g, i, static_cast<std::int32_t>(j), textured, out);
  g.vertexBuffer->Unlock();
}

void ReleaseGrid(MatrixGrid& g) {
  shared::ReleaseAndClear(g.vertexBuffer);
  shared::ReleaseAndClear(g.indexBuffer);
  shared::ReleaseAndClear(g.texture);
}

}  // namespace vanta::matrix
