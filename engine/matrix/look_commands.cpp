// A grid's texture atlas, sampling, render flags, blending and placement.
#include <cstdint>
#include <utility>

#include "engine/image/services.h"
#include "engine/matrix/grid.h"
#include "vanta/terrain.h"

namespace vanta {

using namespace matrix;

namespace {

// The next power of two at or above `size` (1 for sizes up to 1); sizes above 4 096 stay.
int PowerOfTwo(int size) {
  // For example, 300 gives 512 and 512 stays 512. 5 000 is returned as is, so such an image passes
  // the check without a resize.
  if (size > 4096) return size;
  int p = 1;
  while (p < size) p *= 2;
  return p;
}

template <typename Edit>
void Change(int id, Edit change) {
  // On a bad id FindGrid has already raised the error, and the edit is skipped.
  if (MatrixGrid* grid = FindGrid(id)) change(*grid);
}

template <typename Reader>
auto Read(int id, Reader read) -> decltype(read(std::declval<MatrixGrid&>())) {
  MatrixGrid* grid = FindGrid(id);
  // On error this returns a value-initialised result, 0 or 0.0f.
  return grid ? read(*grid) : decltype(read(*grid)){};
}

}  // namespace

void SetMatrixTexture(int id, int imageId, int divideX, int divideZ) {
  MatrixGrid* grid = FindGrid(id);
  if (!grid) return;
  if (imageId < 1 || imageId > MaxId) return static_cast<void>(RaiseError(error::ImageOutOfRange));
  if (!image::ImageExist(imageId)) return static_cast<void>(RaiseError(error::ImageMissing));
  // A zero divide quietly does nothing, while a negative one shows a message.
  if (divideX == 0 || divideZ == 0) return;
  if (divideX < 1 || divideZ < 1) return ShowRuntimeError("Invalid texture divide");
  const int width = image::ImageWidth(imageId), height = image::ImageHeight(imageId);
  // Resizes the image before its texture is taken; for example, 300×200 becomes 512×256.
  if (PowerOfTwo(width) != width || PowerOfTwo(height) != height)
    image::ResizeImageToPowerOfTwo(imageId, PowerOfTwo(width), PowerOfTwo(height));
  gpu::BaseTexture* texture = image::GetImageTexture(imageId);
  if (!texture) return ShowRuntimeError("Invalid image specified for matrix");
  // The new texture gets its reference before the old one is released, so setting the same texture
  // again keeps it alive.
  texture->AddRef();
  if (grid->texture) grid->texture->Release();
  grid->texture = texture;
  grid->divideX = divideX;
  grid->divideZ = divideZ;
  // Setting a texture turns wireframe off, because ApplyStages draws wireframe grids untextured.
  grid->wireframe = false;
  // Every cell goes back to the atlas's first tile. The loops cover cells only, not the last row
  // and column of points.
  for (std::int32_t z = 0; z < grid->tilesZ; ++z)
    for (std::int32_t x = 0; x < grid->tilesX; ++x) grid->Point(x, z).tile = 1;
  // All texture coordinates change, so every row is rewritten now.
  grid->TouchAll();
  SendDirtyRows(*grid);
}

void SetMatrixTextureInset(int id, float insetU, float insetV) {
  Change(id, [&](MatrixGrid& g) {
    g.insetU = insetU;
    g.insetV = insetV;
    // Only marks the rows; they reach the device at the next SendDirtyRows, for example from
    // PositionMatrix.
    g.TouchAll();
  });
}

void SetMatrixTextureSampling(int id, int address, int mipFilter) {
  Change(id, [&](MatrixGrid& g) {
    // An address outside 0 to 2 leaves both settings unchanged. Valid values are stored offset by
    // one.
    if (address < 0 || address > 2) return;
    g.addressMode = static_cast<std::uint32_t>(address) + 1;
    g.mipFilter = static_cast<std::uint32_t>(mipFilter);
  });
}

int GetMatrixTileCount(int id) {
  // The product of the atlas divisions, for example 4 × 2 = 8; it is 1 before any texture is set.
  return Read(id, [](MatrixGrid& g) { return g.divideX * g.divideZ; });
}

int MatrixHasTexture(int id) {
  return Read(id, [](MatrixGrid& g) { return g.texture ? 1 : 0; });
}

void SetMatrixRenderFlags(int id, int wireframe, int transparent, int cullBack, int filter,
                          int lighting, int fog, int sceneAmbient) {
  Change(id, [&](MatrixGrid& g) {
    // Only exactly 1 turns a flag on; any other value, 2 or -1 included, turns it off.
    g.wireframe = wireframe == 1;
    g.transparent = transparent == 1;
    g.cullBack = cullBack == 1;
    g.filter = static_cast<std::uint32_t>(filter);
    g.lighting = lighting == 1;
    g.fog = fog == 1;
    g.sceneAmbient = sceneAmbient == 1;
  });
}

void SetMatrixWireframeOn(int id) {
  Change(id, [](MatrixGrid& g) { g.wireframe = true; });
}
void SetMatrixWireframeOff(int id) {
  Change(id, [](MatrixGrid& g) { g.wireframe = false; });
}
int GetMatrixWireframe(int id) {
  return Read(id, [](MatrixGrid& g) { return g.wireframe ? 1 : 0; });
}

void EnableMatrixBlend(int id) { EnableMatrixBlendMode(id, 0); }
void EnableMatrixBlendMode(int id, int mode) {
  Change(id, [&](MatrixGrid& g) {
    // Blending moves the grid to the late pass. Disabling blend moves it back to the early pass,
    // even if SetMatrixDrawLast had asked for late.
    g.blendEnabled = g.drawLate = true;
    // The mode is not checked here; ApplyStates ignores modes outside 0 to 4.
    g.blendMode = mode;
  });
}
void DisableMatrixBlend(int id) {
  Change(id, [](MatrixGrid& g) { g.blendEnabled = g.drawLate = false; });
}
void SetMatrixDrawLast(int id, int flag) {
  Change(id, [&](MatrixGrid& g) { g.drawLate = flag == 1; });
}

void PositionMatrix(int id, float x, float y, float z) {
  Change(id, [&](MatrixGrid& g) {
    g.placement.position = {x, y, z};
    g.placement.Rebuild();
    // Moving the grid needs no new vertices, but this sends any rows still pending, such as those
    // marked by an inset change.
    SendDirtyRows(g);
  });
}
float GetMatrixPositionX(int id) {
  return Read(id, [](MatrixGrid& g) { return g.placement.position.x; });
}
float GetMatrixPositionY(int id) {
  return Read(id, [](MatrixGrid& g) { return g.placement.position.y; });
}
float GetMatrixPositionZ(int id) {
  return Read(id, [](MatrixGrid& g) { return g.placement.position.z; });
}

}  // namespace vanta
