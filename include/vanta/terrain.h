// Matrix terrain: a grid of tilesX x tilesZ square cells over width x depth world units, one
// height, normal and atlas tile stored at every grid point, drawn with the objects each frame.
// Grids are numbered 1 ... 22000000. Edits change the grid's points only: UpdateMatrix sends
// the rows that changed to the grid's vertices (SetMatrixTexture and PositionMatrix call it).
// A new grid is drawn as a white wireframe until it gets a texture.
//
// Errors: 7009 grid exists, 7010 number outside 1 ... 22000000, 7011 width or depth not above
// 0, 7012 tile count not above 0, 7013 no such grid, 7015 the grid cannot be made (too large
// for memory or the device), 7016 tile outside the atlas, 7017 point outside the grid, 501/502
// bad or missing image. A failing command changes nothing; getters then answer 0.
#pragma once

namespace vanta {

// Life cycle.
void CreateMatrix(int id, float width, float depth, int tilesX, int tilesZ);  // flat, wireframe
void DeleteMatrix(int id);
int MatrixExists(int id);  // 1 or 0

// Points: x 0 ... tilesX, z 0 ... tilesZ. Tiles belong to cells: x < tilesX, z < tilesZ.
void SetMatrixHeight(int id, int x, int z, float height);
float GetMatrixHeight(int id, int x, int z);
void SetMatrixNormal(int id, int x, int z, float nx, float ny, float nz);  // world axes
void SetMatrixTile(int id, int x, int z, int tile);  // 1 ... divideX x divideZ
void FillMatrix(int id, float height, int tile);     // every height and every cell's tile
void RandomizeMatrixHeights(int id, int maximum);    // each height 0 ... maximum - 1
// The ground height at (x, z), in units from the grid's corner, on the plane of the cell
// triangle the point lies in; points outside take the nearest border cell.
float GetGroundHeight(int id, float x, float z);
void UpdateMatrix(int id);  // sends the edits made since the last update

// Texture: an image split into divideX x divideZ tiles, numbered row by row from 1; sizes are
// raised to powers of two. Wireframe goes off and every cell shows tile 1.
void SetMatrixTexture(int id, int image, int divideX, int divideZ);
void SetMatrixTextureInset(int id, float insetU, float insetV);  // shrinks each tile's rectangle
void SetMatrixTextureSampling(int id, int address, int mipFilter);  // wrap 0, mirror 1, clamp 2
int GetMatrixTileCount(int id);  // divideX x divideZ
int MatrixHasTexture(int id);    // 1 or 0

// Rendering: each flag is on when its argument is 1; filter is a device filter (1 point,
// 2 linear).
void SetMatrixRenderFlags(int id, int wireframe, int transparent, int cullBack, int filter,
                          int lighting, int fog, int sceneAmbient);
void SetMatrixWireframeOn(int id);
void SetMatrixWireframeOff(int id);
int GetMatrixWireframe(int id);  // 1 or 0
void EnableMatrixBlend(int id);  // adds the grid over the scene, drawn after transparent objects
void EnableMatrixBlendMode(int id, int mode);  // blend presets 0 ... 4 as for ghost objects
void DisableMatrixBlend(int id);
void SetMatrixDrawLast(int id, int flag);  // 1: drawn after the transparent objects

// Placement.
void PositionMatrix(int id, float x, float y, float z);
float GetMatrixPositionX(int id);
float GetMatrixPositionY(int id);
float GetMatrixPositionZ(int id);

// Scrolling by one row or column; the row or column leaving one side comes in at the other.
void ScrollMatrixRowsForward(int id);
void ScrollMatrixRowsBack(int id);
void ScrollMatrixColumnsRight(int id);
void ScrollMatrixColumnsLeft(int id);

}  // namespace vanta
