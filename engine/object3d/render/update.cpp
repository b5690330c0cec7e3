// The per-camera update: buffers, texture order and culling.
#include "engine/object3d/render/update.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/camera/services.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/render/buffer_pool.h"
#include "engine/shared/maths/maths.h"

namespace vanta::object3d::render {

namespace {

using Planes = std::array<maths::Plane, 6>;

// The six planes (inside positive) of the view volume of view × projection, depth 0 ... w.
Planes FrustumPlanes(const Matrix& viewProjection) {
  const auto column = [&](int c) {
    return maths::Plane{viewProjection.m[0][c], viewProjection.m[1][c], viewProjection.m[2][c],
                        viewProjection.m[3][c]};
  };
  const maths::Plane x = column(0), y = column(1), z = column(2), w = column(3);
  const auto add = [](const maths::Plane& a, const maths::Plane& b, float sign) {
    return maths::Normalize(
        maths::Plane{a.a + sign * b.a, a.b + sign * b.b, a.c + sign * b.c, a.d + sign * b.d});
  };
  return {add(w, x, 1), add(w, x, -1), add(w, y, 1), add(w, y, -1), maths::Normalize(z),
          add(w, z, -1)};
}

// Image number on the first stage of the object's first mesh: the key of the texture order.
std::int32_t TextureKey(const Object3D& object) {
  const Object3D& geometry = object.Geometry();
  if (geometry.meshList.empty() || geometry.meshList.front()->textures.empty()) return 0;
  return geometry.meshList.front()->textures.front().imageId;
}

void SortByTexture() {
  Renderer& r = RendererState();
  r.textureSorted = State().objects.live;
  std::vector<std::int32_t> keys(r.textureSorted.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    keys[i] = TextureKey(*ObjectAt(r.textureSorted[i]));
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  std::vector<std::int32_t> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(r.textureSorted[i]);
  r.textureSorted = std::move(sorted);
  r.resortRequested = false;
}

// Whether the object's bounding sphere lies more than 1.25 radii outside one of the planes.
bool Culled(Object3D& object, const Planes& planes) {
  if (object.locked || object.identityWorld) return false;
  if (object.glued) {
    if (!ObjectAt(object.glueObject)) {
      object.glued = false;
      object.glueObject = object.glueLimb = 0;
    }
    return false;
  }
  const Object3D& geometry = object.Geometry();
  const float radius = object.IsInstance() ? geometry.radius : object.radius;
  if (radius <= 0) return false;
  const Vector3 centre = maths::TransformCoord(geometry.boxCentre, object.scaleRotationMatrix) +
                         object.position;
  return std::any_of(planes.begin(), planes.end(), [&](const maths::Plane& p) {
    return maths::DotCoord(p, centre) < -1.25f * radius;
  });
}

}  // namespace

template <typename Visit>
void ForEachObjectWithMeshes(Visit visit) {
  for (std::int32_t id : State().objects.live)
    if (Object3D* object = ObjectAt(id); object && !object->IsInstance()) visit(*object);
}

void RefreshBuffers(gpu::Device& device) {
  // Objects to pack again leave their shared nodes, and so do the meshes sharing those (as the
  // meshes of deleted objects left theirs).
  ForEachObjectWithMeshes([&](Object3D& object) {
    for (Mesh* mesh : object.meshList)
      if (mesh->repackRequested || (mesh->verticesDirty && !UploadMesh(*mesh))) {
        mesh->repackRequested = false;
        object.buffersDirty = true;
      }
    if (!object.buffersDirty) return;
    for (Mesh* mesh : object.meshList) RetireSharedNodes(*mesh);
  });
  ForEachObjectWithMeshes([&](Object3D& object) {
    if (!object.buffersDirty)
      object.buffersDirty = std::any_of(object.meshList.begin(), object.meshList.end(),
                                        [](const Mesh* m) { return m->slot.InRetiredNode(); });
    if (!object.buffersDirty) return;
    for (Mesh* mesh : object.meshList) PackMesh(device, *mesh, object.ownBuffers);
    object.buffersDirty = false;
    RendererState().resortRequested = true;
  });
}

void UpdateForCamera(gpu::Device& device) {
  Renderer& r = RendererState();
  RefreshBuffers(device);
  if (r.resortRequested || r.textureSorted.size() != State().objects.live.size()) SortByTexture();
  const camera::DrawnCamera camera = camera::CurrentDrawnCamera();
  const Planes planes = FrustumPlanes(maths::Multiply(camera.view, camera.projection));
  r.visible.clear();
  for (std::int32_t id : r.textureSorted) {
    Object3D* object = ObjectAt(id);
    if (!object || object->excluded || Culled(*object, planes)) continue;
    object->cameraDistance = maths::Length(object->position - camera.position);
    r.visible.push_back(object);
  }
}

}  // namespace vanta::object3d::render
