// Draw layers.
#include "engine/object3d/render/layers.h"

#include <algorithm>
#include <utility>

#include "engine/camera/services.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/render/draw.h"
#include "engine/object3d/render/mesh_states.h"
#include "engine/object3d/render/update.h"

namespace vanta::object3d::render {

namespace {

// Field of view that LockedView applies while locked objects are drawn.
constexpr float LockedFieldOfView = 61.962135f;

// The device and the camera being drawn; no device, nothing to draw.
struct Pass {
  gpu::Device* device = nullptr;
  // -1 until BeginLayer sets it to the core's current camera, or to 0 when there is no core.
  std::int32_t camera = -1;
  CoreData* core = nullptr;
};

Pass BeginLayer() {
  ObjectState& s = State();
  Pass pass{s.device, s.core ? s.core->Camera.currentCamera : 0, s.core};
  if (!pass.device) return pass;
  Renderer& r = RendererState();
  // Resetting the cache makes the first mesh of the layer send every state and binding instead of
  // trusting values left from earlier drawing.
  ResetCache();
  // The device's ambient colour is read so that meshes with ambient on use it (see StatesOf).
  pass.device->GetRenderState(gpu::rs::Ambient, r.ambientColour);
  ApplyDrawDefaults(*pass.device);
  return pass;
}

// Back to the camera's own field of view when an object changed it.
void EndLayer(const Pass& pass) {
  RenderCache& cache = RendererState().cache;
  // The field of view is restored only when an object changed it; 0 stands for the camera's own.
  if (pass.device && cache.fieldOfView != 0) camera::ApplyFieldOfView(0);
  cache.fieldOfView = 0;
}

bool SeenBy(const Object3D& object, std::int32_t camera) {
  // Camera ids wrap at 32, and negative ids count as 0. Example: camera 33 tests bit 1 of
  // cameraMask.
  const auto bit = static_cast<std::uint32_t>(std::max(camera, 0) % 32);
  return (static_cast<std::uint32_t>(object.cameraMask) >> bit & 1u) != 0;
}

template <typename Wanted>
void DrawEach(const Pass& pass, Wanted wanted) {
  for (Object3D* object : RendererState().visible)
    if (wanted(*object) && SeenBy(*object, pass.camera))
      DrawObject(*pass.device, *object, pass.camera, pass.core);
}

// Locked objects are drawn in screen space: an identity view, the standard field of view and a
// depth buffer of their own.
class LockedView {
 public:
  explicit LockedView(gpu::Device& device) : device_(device) {}
  // Leaving in the destructor restores the saved view when the overlay block ends, even if the
  // last object drawn was locked.
  ~LockedView() { Leave(); }
  LockedView(const LockedView&) = delete;
  LockedView& operator=(const LockedView&) = delete;

  // Enter and Leave do nothing when already in that state, so the overlay loop can call one for
  // each object and only an actual switch costs device calls.
  void Enter() {
    if (entered_) return;
    entered_ = true;
    device_.GetTransform(gpu::ts::View, savedView_);
    device_.SetTransform(gpu::ts::View, gpu::Matrix{});
    camera::ApplyFieldOfView(LockedFieldOfView);
    // The depth buffer is cleared on each entry, so locked objects are depth-tested only against
    // each other.
    device_.Clear(0, nullptr, gpu::clear::ZBuffer, 0, 1.0f, 0);
  }
  void Leave() {
    if (!entered_) return;
    entered_ = false;
    device_.SetTransform(gpu::ts::View, savedView_);
    // Goes back to the field of view in the cache: 0 (the camera's own) unless an object set one.
    camera::ApplyFieldOfView(RendererState().cache.fieldOfView);
  }

 private:
  gpu::Device& device_;
  gpu::Matrix savedView_;
  bool entered_ = false;
};

}  // namespace

void UpdateAndDrawMainLayer() {
  const Pass pass = BeginLayer();
  if (!pass.device) return;
  UpdateForCamera(*pass.device);
  // Objects drawn elsewhere are left out: those outside the main layer, reflective ones and those
  // in the static partition.
  DrawEach(pass, [](const Object3D& o) {
    return !o.outsideMainLayer && !o.reflective && !o.inStaticPartition;
  });
  EndLayer(pass);
}

void DrawSortedLayer() {
  const Pass pass = BeginLayer();
  if (!pass.device) return;
  const float farRange = camera::CurrentDrawnCamera().farRange;
  std::vector<std::pair<float, Object3D*>> sorted;
  bool water = false;
  float waterLevel = 0;
  for (Object3D* object : RendererState().visible) {
    // Only ghost or transparent-sorted objects that use depth and are not locked. No-depth and
    // locked objects belong to the overlay.
    if (!(object->ghost || object->transparentSorted) || object->noZDepth || object->locked)
      continue;
    if (object->waterOrdered) {
      // waterLevel ends as the lowest y of all water-ordered objects.
      waterLevel = water ? std::min(waterLevel, object->position.y) : object->position.y;
      water = true;
    }
    // Water-ordered objects sort by farRange instead of their distance.
    sorted.emplace_back(object->waterOrdered ? farRange : object->cameraDistance, object);
  }
  // Whatever lies below the water surface is drawn before it.
  if (water)
    for (auto& [distance, object] : sorted) {
      const float bottom =
          object->position.y - (object->boxMax.y - object->boxMin.y) * object->scale.y;
      // The bottom is position.y minus the box height times the y scale. Example: with farRange
      // 1000, an object at distance 50 whose bottom lies under the water gets key 1050 and draws
      // before the water (1000); one above it keeps 50 and draws after.
      if (!object->waterOrdered && bottom < waterLevel) distance += farRange;
    }
  // Keys are sorted descending, so the farthest draws first. The sort is stable, so equal keys
  // keep their visible-list order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, object] : sorted)
    if (SeenBy(*object, pass.camera)) DrawObject(*pass.device, *object, pass.camera, pass.core);
  EndLayer(pass);
}

void DrawOverlayLayer() {
  const Pass pass = BeginLayer();
  if (!pass.device) return;
  {
    LockedView locked(*pass.device);
    const auto drawOverlay = [&](Object3D& o) {
      if (o.locked)
        locked.Enter();
      else
        locked.Leave();
      DrawObject(*pass.device, o, pass.camera, pass.core);
    };
    // The first pass covers locked objects that use depth, each in the locked view with its
    // cleared depth buffer.
    for (Object3D* object : RendererState().visible)
      if (object->locked && !object->noZDepth && SeenBy(*object, pass.camera))
        drawOverlay(*object);
    bool cleared = false;
    for (Object3D* object : RendererState().visible) {
      if (!object->noZDepth || !SeenBy(*object, pass.camera)) continue;
      // Depth is cleared once, before the first no-depth object, so these draw over everything
      // drawn so far.
      if (!cleared) pass.device->Clear(0, nullptr, gpu::clear::ZBuffer, 0, 1.0f, 0);
      cleared = true;
      drawOverlay(*object);
    }
  }
  // The block above has ended, so the locked view is already restored when the field of view is
  // reset.
  EndLayer(pass);
}

}  // namespace vanta::object3d::render
