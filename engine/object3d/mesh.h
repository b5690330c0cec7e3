// Meshes: making one of a vertex format and size, copying one (optionally through a matrix),
// writing the vertices of the built-in shapes, bounds, and putting an image on a texture stage.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object3d/records.h"
#include "engine/object3d/vertex_layout.h"

namespace vanta::object3d {

// A triangle-list mesh of `vertexCount` zeroed vertices of format `fvf` and `indexCount` zeroed
// indices, drawn whole; null when the format is not one the device takes or the memory cannot be
// had. Counts are not checked here.
std::unique_ptr<Mesh> NewMesh(std::uint32_t fvf, std::int32_t vertexCount, std::int32_t indexCount);

// A copy of every part of `source`; null when the memory cannot be had.
std::unique_ptr<Mesh> CopyMesh(const Mesh& source);

// Positions through `matrix` as points, normals as directions (normalised again).
void TransformMesh(Mesh& mesh, const Matrix& matrix);

// The mesh's box, centre and radius (the farthest vertex from the centre) from its positions.
void ComputeMeshBounds(Mesh& mesh);

// Writes vertex `v` of a built-in shape: position, and the normal, diffuse colour and first
// texture-coordinate pair where the layout has them.
void WriteShapeVertex(Mesh& mesh, const VertexLayout& layout, std::int32_t v,
                      const Vector3& position, const Vector3& normal, float u, float tv,
                      std::uint32_t diffuse = 0xFFFFFFFFu);

// Texture stage `stage` (0 ... 7) of the mesh, adding stages up to it; null for other stages.
MeshTexture* TextureStage(Mesh& mesh, std::int32_t stage);
// Whether image `id` exists for a command that names it: 501 out of range, 502 missing.
bool CheckImageForCommand(std::int32_t id);
// Shows image `imageId` (0: none) on texture stage `stage` (0 ... 7).
void SetStageImage(Mesh& mesh, std::int32_t stage, std::int32_t imageId);

}  // namespace vanta::object3d
