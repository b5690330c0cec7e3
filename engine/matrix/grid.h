// The matrix module's records: a grid's points (height, atlas tile, normal in the grid's local
// axes), its device buffers and render flags, the list of grids, and the checks every command
// runs on its grid number.
//
// A grid is built in its local x-y plane, height stored as local z = -height, and placed with a
// 90-degree turn about x so that local y becomes world z and -local z world y.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/shared/id_list.h"
#include "engine/shared/placement.h"
#include "engine/shared/rand15.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::matrix {

struct GridPoint {
  float height = 0;
  std::int32_t tile = 0;  // the atlas tile of the cell whose lowest corner this is
  float normal[3] = {0, 0, -1};
};

struct GridVertex {  // position, normal, diffuse, one texture coordinate pair
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse;
  float u, v;
};
inline constexpr std::uint32_t GridFvf = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Diffuse |
                                         gpu::fvf::Tex(1);

// Triangles in one 16-bit index buffer piece; every piece repeats the same cell pattern.
inline constexpr std::uint32_t PieceTriangles = 21844;

struct MatrixGrid {
  shared::Placement placement;
  gpu::VertexBuffer* vertexBuffer = nullptr;
  gpu::IndexBuffer* indexBuffer = nullptr;  // all cells, or one piece drawn repeatedly
  gpu::BaseTexture* texture = nullptr;      // holds a reference
  std::vector<GridPoint> points;            // row-major by z, (tilesX + 1) x (tilesZ + 1)
  std::int32_t width = 0, depth = 0, tilesX = 0, tilesZ = 0;
  std::int32_t divideX = 1, divideZ = 1;
  std::uint32_t filter = gpu::tfilter::Linear, addressMode = gpu::taddress::Wrap,
                mipFilter = gpu::tfilter::Linear;
  std::int32_t blendMode = 0;
  bool wireframe = true, lighting = true, cullBack = true, transparent = false, depthTest = true,
       fog = true, sceneAmbient = true, blendEnabled = false, drawLate = false;
  float insetU = 0, insetV = 0;
  // Cell rows whose vertices are behind the points (first > last when none).
  std::int32_t dirtyFirst = INT32_MAX, dirtyLast = -1;

  std::int32_t PointsX() const { return tilesX + 1; }
  GridPoint& Point(std::int32_t x, std::int32_t z) { return points[z * PointsX() + x]; }
  float CellWidth() const { return static_cast<float>(width) / static_cast<float>(tilesX); }
  float CellDepth() const { return static_cast<float>(depth) / static_cast<float>(tilesZ); }
  std::uint32_t Cells() const { return static_cast<std::uint32_t>(tilesX * tilesZ); }
  // Marks the cells standing on point row z for the next update.
  void TouchPointRow(std::int32_t z);
  void TouchAll();
};

struct MatrixState {
  shared::IdList<MatrixGrid> grids;
  CoreData* core = nullptr;
  shared::Rand15 random;
};

MatrixState& State();
gpu::Device* Device();  // the display's device, or null

namespace error {
inline constexpr int Exists = 7009, OutOfRange = 7010, BadExtent = 7011, BadTiles = 7012,
                     Missing = 7013, CreateFailed = 7015, BadTile = 7016, OutsideGrid = 7017,
                     ImageOutOfRange = 501, ImageMissing = 502;
}
inline constexpr std::int32_t MaxId = 22000000;

// Grid `id`: 7010 outside 1 ... 22 000 000, 7013 when missing; null then.
MatrixGrid* FindGrid(int id);
// Grid `id` and point (x, z) inside it (7017 otherwise); null on any error.
MatrixGrid* FindGridPoint(int id, int x, int z);

// Makes the device buffers of a new grid; false after the fatal message of the failing step.
bool BuildBuffers(MatrixGrid& grid);
void ReleaseGrid(MatrixGrid& grid);
// Writes the cells of the dirty rows into the vertex buffer.
void SendDirtyRows(MatrixGrid& grid);

}  // namespace vanta::matrix
