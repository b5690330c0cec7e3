// Camera set-up.
#include "engine/camera/lifecycle.h"

#include "engine/camera/view.h"

namespace vanta::camera {

namespace {

// Sizing starts from camera 0's full viewport, or from the device's when camera 0 does not exist
// yet (as while MakeMainCamera sets it up); a known screen size from the core then overrides
// width, height and depth range.
gpu::Viewport ScreenViewport() {
  CameraState& s = State();
  gpu::Viewport viewport;
  if (const CameraRecord* main = CameraAt(0))
    viewport = main->fullViewport;
  else if (gpu::Device* device = Device())
    device->GetViewport(viewport);
  if (s.core && s.core->ScreenWidth > 0 && s.core->ScreenHeight > 0) {
    viewport.width = static_cast<std::uint32_t>(s.core->ScreenWidth);
    viewport.height = static_cast<std::uint32_t>(s.core->ScreenHeight);
    viewport.minZ = 0;
    viewport.maxZ = 1;
  }
  // The origin is forced to 0 so a new camera's viewport starts at the screen's corner.
  viewport.x = viewport.y = 0;
  return viewport;
}

}  // namespace

void SetUpCamera(std::int32_t id, CameraRecord& camera) {
  camera.fieldOfView = 61.962135f;
  camera.viewport = camera.fullViewport = ScreenViewport();
  const gpu::Viewport& v = camera.viewport;
  // A fixed aspect wins; otherwise width over height, e.g. 800 x 600 gives 1.333, and a zero
  // height falls back to 1 rather than dividing by zero.
  camera.aspect = camera.fixedAspect != 0 ? camera.fixedAspect
                  : v.height > 0 ? static_cast<float>(v.width) / static_cast<float>(v.height)
                                 : 1.0f;
  // Rebuilt after the aspect is set, because the projection uses it.
  RebuildProjection(camera);
  camera.position = {};
  camera.freeFlight = false;
  camera.orderXYZ = true;
  if (id >= 1) {
    camera.backdropOn = true;
    camera.backdropColour = 0xFF008000u;
  }
  camera.customMatrices = false;
  camera.clipMode = 0;
  camera.clipPlane = {};
  // Runs last so right, up, look and the view match the reset place and angles.
  RebuildView(camera);
}

void MakeMainCamera() {
  CameraState& s = State();
  // Does nothing when camera 0 exists, so a second call keeps the first camera's state.
  if (CameraAt(0)) return;
  auto camera = std::make_unique<CameraRecord>();
  SetUpCamera(0, *camera);
  s.cameras.emplace(0, std::move(camera));
}

}  // namespace vanta::camera
