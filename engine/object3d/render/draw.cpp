// Drawing objects and meshes.
#include "engine/object3d/render/draw.h"

#include <cstring>

#include "engine/camera/services.h"
#include "engine/object3d/effects/mesh_shading.h"
#include "engine/object3d/render/mesh_states.h"
#include "engine/object3d/render/texture_stages.h"
#include "engine/object3d/transform.h"

namespace vanta::object3d::render {

namespace {

// Copies sizeof out.m bytes, so the element order of both matrices is the same.
gpu::Matrix ToDevice(const Matrix& m) {
  gpu::Matrix out;
  std::memcpy(out.m, m.m, sizeof out.m);
  return out;
}

// Binds the slot's buffers and layout, skipping each call whose target the render cache already
// records. The cache keys on node addresses.
void BindStreams(gpu::Device& device, const DeviceSlot& slot) {
  RenderCache& cache = RendererState().cache;
  const VertexNode& vertices = *slot.vertices;
  if (cache.vertices != &vertices) {
    device.SetStreamSource(0, vertices.buffer, 0, vertices.stride);
    cache.vertices = &vertices;
  }
  if (slot.indices && cache.indices != slot.indices.get()) {
    device.SetIndices(slot.indices->buffer);
    cache.indices = slot.indices.get();
  }
  // A declaration is always sent again. layoutValid stays false after it, so the next FVF mesh
  // sends its FVF even when the cached fvf (0) matches.
  if (!cache.layoutValid || cache.fvf != vertices.fvf || vertices.declaration) {
    if (vertices.declaration)
      device.SetVertexDeclaration(vertices.declaration);
    else
      device.SetFVF(vertices.fvf);
    cache.fvf = vertices.fvf;
    cache.layoutValid = vertices.declaration == nullptr;
  }
}

// The mesh's primitives from its place in the shared buffers, counted in the core record.
void IssueDraw(gpu::Device& device, const Mesh& mesh, CoreData* core) {
  const DeviceSlot& slot = mesh.slot;
  const auto type = static_cast<gpu::PrimitiveType>(mesh.primitiveType);
  const auto primitives = static_cast<std::uint32_t>(mesh.drawPrimitiveCount);
  // Indexed draws pass baseVertex as the base vertex so that the mesh's 0-based indices land in
  // its range of the buffer, and startIndex as the first index. Unindexed draws just start at
  // baseVertex.
  const gpu::Result drawn =
      slot.indices ? device.DrawIndexedPrimitive(type, static_cast<std::int32_t>(slot.baseVertex),
                                                 0, slot.vertexCount, slot.startIndex, primitives)
                   : device.DrawPrimitive(type, slot.baseVertex, primitives);
  // Draws are counted only when they succeed and there is a core record.
  if (gpu::Succeeded(drawn) && core) {
    core->PrimitiveCount += mesh.drawPrimitiveCount;
    core->DrawCallCount += 1;
  }
}

void DrawMesh(gpu::Device& device, const Mesh& mesh, const Matrix& world, std::int32_t cameraId,
              CoreData* core) {
  const DeviceSlot& slot = mesh.slot;
  if (!slot.Packed() || mesh.drawPrimitiveCount <= 0) return;
  // A hidden mesh is still drawn for cameras other than 0 when hideFromMainCameraOnly is 1.
  if (!mesh.visible && !(mesh.hideFromMainCameraOnly == 1 && cameraId != 0)) return;
  const bool fogOn = core && core->Camera.fogOn;
  ApplyMeshStates(device, mesh, fogOn);
  BindStreams(device, slot);
  ApplyTextureStages(device, mesh);
  const int passes = effects::BeginMeshEffect(mesh, world);
  // Zero passes means no effect: the mesh's shaders are set and it draws once. Otherwise it draws
  // once for each pass that begins, and EndMeshEffect is called only on this path.
  if (passes == 0) {
    effects::ApplyMeshShaders(mesh);
    IssueDraw(device, mesh, core);
    return;
  }
  for (int pass = 0; pass < passes; ++pass) {
    if (effects::BeginMeshEffectPass(mesh, pass)) IssueDraw(device, mesh, core);
  }
  effects::EndMeshEffect(mesh);
}

}  // namespace

void DrawObject(gpu::Device& device, Object3D& object, std::int32_t cameraId, CoreData* core) {
  // Glued objects get their world matrix updated before anything else is read.
  if (object.glued) UpdateWorld(object);
  const Object3D& geometry = object.Geometry();
  if (!object.visible || !object.dynamic || geometry.meshList.empty()) return;
  RenderCache& cache = RendererState().cache;
  // Locked objects leave the field of view to the overlay layer. Others apply theirs only when it
  // differs from the cached one, which EndLayer sets back to 0.
  if (!object.locked && object.fieldOfView != cache.fieldOfView) {
    camera::ApplyFieldOfView(object.fieldOfView);
    cache.fieldOfView = object.fieldOfView;
  }
  const Matrix identity = maths::Identity();
  // identityWorld ignores the object's world, and below it also ignores the frames' combined
  // matrices.
  const Matrix& world = object.identityWorld ? identity : object.worldMatrix;
  for (const Frame* frame : geometry.frameList) {
    if (!frame->mesh) continue;
    if (object.IsInstance()) {
      const auto limb = static_cast<std::size_t>(frame->index);
      // A limb is skipped only when the mask covers it and its entry is 0. Limbs past the end of
      // the mask are drawn.
      if (limb < object.instanceLimbMask.size() && object.instanceLimbMask[limb] == 0) continue;
    }
    // A frame override replaces the whole world matrix, even for identityWorld objects.
    const Matrix frameWorld = frame->overrideOn ? frame->overrideMatrix
                              : object.identityWorld
                                  ? identity
                                  : maths::Multiply(frame->combinedMatrix, world);
    device.SetTransform(gpu::ts::World(0), ToDevice(frameWorld));
    DrawMesh(device, *frame->mesh, frameWorld, cameraId, core);
  }
}

}  // namespace vanta::object3d::render
