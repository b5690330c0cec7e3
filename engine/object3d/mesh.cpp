// Mesh making, copying, transforming, bounds and texture stages.
#include "engine/object3d/mesh.h"

#include <algorithm>
#include <new>

#include "engine/image/services.h"
#include "engine/object3d/object_state.h"

namespace vanta::object3d {

std::unique_ptr<Mesh> NewMesh(std::uint32_t fvf, std::int32_t vertexCount,
                              std::int32_t indexCount) {
  const std::size_t stride = gpu::FvfStride(fvf);
  if (stride == 0) return nullptr;
  try {
    auto mesh = std::make_unique<Mesh>();
    mesh->vertexFormat = fvf;
    mesh->vertexStride = static_cast<std::uint32_t>(stride);
    mesh->vertices.assign(static_cast<std::size_t>(vertexCount) * stride, 0);
    mesh->indices.assign(static_cast<std::size_t>(indexCount), 0);
    mesh->vertexCount = vertexCount;
    mesh->indexCount = indexCount;
    mesh->drawVertexCount = vertexCount;
    mesh->drawPrimitiveCount = (indexCount > 0 ? indexCount : vertexCount) / 3;
    return mesh;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

std::unique_ptr<Mesh> CopyMesh(const Mesh& source) {
  try {
    return std::make_unique<Mesh>(source);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TransformMesh(Mesh& mesh, const Matrix& matrix) {
  const VertexLayout layout = DecodeLayout(mesh);
  mesh.triangleTree.reset();
  for (std::int32_t v = 0; v < mesh.vertexCount; ++v) {
    if (layout.position >= 0)
      WriteVector(mesh, v, layout.position,
                  maths::TransformCoord(ReadVector(mesh, v, layout.position), matrix));
    if (layout.normal >= 0)
      WriteVector(
          mesh, v, layout.normal,
          maths::Normalize(maths::TransformNormal(ReadVector(mesh, v, layout.normal), matrix)));
  }
}

void ComputeMeshBounds(Mesh& mesh) {
  const VertexLayout layout = DecodeLayout(mesh);
  mesh.boxMin = mesh.boxMax = mesh.centre = {};
  mesh.radius = 0;
  if (layout.position < 0 || mesh.vertexCount <= 0) return;
  Vector3 low = ReadVector(mesh, 0, layout.position), high = low;
  for (std::int32_t v = 1; v < mesh.vertexCount; ++v) {
    const Vector3 p = ReadVector(mesh, v, layout.position);
    low = maths::Minimize(low, p);
    high = maths::Maximize(high, p);
  }
  mesh.boxMin = low;
  mesh.boxMax = high;
  mesh.centre = (low + high) * 0.5f;
  float farthest = 0;
  for (std::int32_t v = 0; v < mesh.vertexCount; ++v)
    farthest = std::max(farthest,
                        maths::LengthSquared(ReadVector(mesh, v, layout.position) - mesh.centre));
  mesh.radius = std::sqrt(farthest);
}

void WriteShapeVertex(Mesh& mesh, const VertexLayout& layout, std::int32_t v,
                      const Vector3& position, const Vector3& normal, float u, float tv,
                      std::uint32_t diffuse) {
  if (layout.position >= 0) WriteVector(mesh, v, layout.position, position);
  if (layout.normal >= 0) WriteVector(mesh, v, layout.normal, normal);
  if (layout.diffuse >= 0) WriteWord(mesh, v, layout.diffuse, diffuse);
  if (layout.texCoord[0] >= 0 && layout.texCoordFloats[0] >= 2) {
    WriteFloat(mesh, v, layout.texCoord[0], u);
    WriteFloat(mesh, v, layout.texCoord[0] + 4, tv);
  }
}

MeshTexture* TextureStage(Mesh& mesh, std::int32_t stage) {
  if (stage < 0 || stage >= gpu::MaxTextureStages) return nullptr;
  while (static_cast<std::int32_t>(mesh.textures.size()) <= stage) {
    MeshTexture added;
    added.stage = static_cast<std::int32_t>(mesh.textures.size());
    if (added.stage > 0) added.colourArg2 = gpu::ta::Current;  // on top of the stage before
    mesh.textures.push_back(added);
  }
  return &mesh.textures[static_cast<std::size_t>(stage)];
}

bool CheckImageForCommand(std::int32_t id) {
  if (!ValidId(id)) {
    RaiseError(error::ImageNumberInvalid);
    return false;
  }
  if (!image::GetImageTexture(id)) {
    RaiseError(error::ImageMissing);
    return false;
  }
  return true;
}

void SetStageImage(Mesh& mesh, std::int32_t stage, std::int32_t imageId) {
  if (MeshTexture* t = TextureStage(mesh, stage)) {
    t->imageId = imageId;
    t->texture = TextureRef(imageId != 0 ? image::GetImageTexture(imageId) : nullptr);
  }
}

}  // namespace vanta::object3d
