// Picking: the ray from the current camera through a screen pixel, tested against objects'
// triangles, or followed to a given distance.
#include <optional>

#include "engine/collision/camera_source.h"
#include "engine/collision/intersect.h"
#include "engine/object3d/object_state.h"
#include "vanta/collision.h"

namespace vanta {

using namespace collision;

namespace {

constexpr float RayLength = 3000.0f;

struct ScreenRay {
  Vector3 from, to;
};

// The ray from the camera through pixel (sx, sy) of its viewport, 3000 times the camera-to-far-
// plane direction long; none through a viewport too small to have a centre pixel or a camera
// whose matrices cannot be inverted.
std::optional<ScreenRay> RayThrough(int sx, int sy) {
  const CameraView camera = Cameras().current();
  const float hw = static_cast<float>(camera.viewport.width / 2);
  const float hh = static_cast<float>(camera.viewport.height / 2);
  if (hw == 0 || hh == 0) return std::nullopt;
  const Vector3 screen{(static_cast<float>(sx) - static_cast<float>(camera.viewport.x) - hw) / hw,
                       (hh - (static_cast<float>(sy) - static_cast<float>(camera.viewport.y))) / hh,
                       1.0f};
  Matrix inverseProjection, inverseView;
  if (!maths::Inverse(inverseProjection, camera.projection) ||
      !maths::Inverse(inverseView, camera.view))
    return std::nullopt;
  const Vector3 p =
      maths::TransformCoord(maths::TransformCoord(screen, inverseProjection), inverseView);
  return ScreenRay{camera.position, (p - camera.position) * RayLength};
}

}  // namespace

int PickObject(int x, int y, int first, int last) {
  const std::optional<ScreenRay> ray = RayThrough(x, y);
  if (!ray || first > last) return 0;
  std::int32_t picked = 0;
  float best = 999999.875f;
  for (std::int32_t id : object3d::State().objects.live) {
    if (id < first || id > last) continue;
    Object3D* o = object3d::ObjectAt(id);
    if (!o || !o->visible) continue;
    const float distance = IntersectSegment(*o, ray->from, ray->to);
    if (distance > 0 && distance < best) picked = id, best = distance;
  }
  if (picked == 0) return 0;
  State().pick = {picked, best, maths::Normalize(ray->to - ray->from) * best};
  return picked;
}

void PickScreen(int x, int y, float distance) {
  const std::optional<ScreenRay> ray = RayThrough(x, y);
  if (!ray) return;
  State().pick = {0, distance, maths::Normalize(ray->to - ray->from) * distance};
}

int GetPickObject() { return State().pick.object; }
float GetPickDistance() { return State().pick.distance; }
float GetPickVectorX() { return State().pick.vector.x; }
float GetPickVectorY() { return State().pick.vector.y; }
float GetPickVectorZ() { return State().pick.vector.z; }

}  // namespace vanta
