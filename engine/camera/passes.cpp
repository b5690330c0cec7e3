// The camera passes and clip planes.
#include "engine/camera/passes.h"

#include <algorithm>

#include "engine/camera/render_target.h"
#include "engine/camera/view.h"

namespace vanta::camera {

namespace {

// Stores the camera being drawn and mirrors it into the core's data so other modules see it; -1
// means none.
void Publish(std::int32_t rendered) {
  CameraState& s = State();
  s.rendered = rendered;
  if (s.core) s.core->Camera.currentCamera = rendered;
}

void ApplyClipPlane(gpu::Device& device, CameraRecord& camera) {
  CameraState& s = State();
  if (camera.clipMode == 0) {
    if (s.clipOn) device.SetRenderState(gpu::rs::ClipPlaneEnable, 0);
    s.clipOn = false;
    return;
  }
  const float plane[4] = {camera.clipPlane.a, camera.clipPlane.b, camera.clipPlane.c,
                          camera.clipPlane.d};
  device.SetClipPlane(0, plane);
  device.SetRenderState(gpu::rs::ClipPlaneEnable, 1);
  s.clipOn = true;
  // Mode 2 reflects the view across the plane and resends the transforms PrepareCamera already
  // applied; PrepareCamera rebuilds the view just before, so the reflection is applied to a fresh
  // view.
  if (camera.clipMode == 2) {
    camera.view = maths::Multiply(maths::Reflect(camera.clipPlane), camera.view);
    ApplyTransforms(camera);
  }
}

// The viewport clamped to the surface drawn into.
gpu::Viewport Clamped(gpu::Viewport viewport, const gpu::Viewport& surface) {
  // A zero surface size means it is unknown, so the viewport is left as is.
  if (surface.width == 0 || surface.height == 0) return viewport;
  viewport.x = std::min(viewport.x, surface.width);
  viewport.y = std::min(viewport.y, surface.height);
  // x and y are clamped first so these unsigned subtractions cannot wrap; e.g. a surface 800 wide
  // with x 700 and width 300 gives width 100.
  viewport.width = std::min(viewport.width, surface.width - viewport.x);
  viewport.height = std::min(viewport.height, surface.height - viewport.y);
  return viewport;
}

}  // namespace

void ClearCameraViewport(const CameraRecord& camera, bool colour) {
  if (gpu::Device* device = Device())
    device->Clear(0, nullptr,
                  (colour ? gpu::clear::Target : 0u) | gpu::clear::ZBuffer | gpu::clear::Stencil,
                  camera.backdropColour, 1.0f, 0);
}

void PrepareCamera(std::int32_t id, bool clear) {
  gpu::Device* device = Device();
  CameraRecord* camera = CameraAt(id);
  if (!device || !camera) return;
  // Binding comes first because it returns the surface size used for clamping and may reset the
  // viewport when it remakes an image target.
  const gpu::Viewport surface = BindTarget(*camera);
  RebuildView(*camera);
  ApplyTransforms(*camera);
  device->SetViewport(Clamped(camera->viewport, surface));
  ApplyClipPlane(*device, *camera);
  if (clear) ClearCameraViewport(*camera, camera->backdropOn);
}

void PassStart(int skipTwoD) {
  if (gpu::Device* device = Device()) device->GetViewport(State().screenViewport);
  Publish(CameraAt(0) ? 0 : -1);
  // Camera 0 is prepared only when it exists, and its view is cleared only when skipTwoD is 0.
  if (State().rendered == 0) PrepareCamera(0, skipTwoD == 0);
}

int PassEnd(int nextWanted) {
  CameraState& s = State();
  // upper_bound gives the next larger id, e.g. with cameras 0, 2 and 5, after 2 comes 5; after 5
  // the frame's passes end.
  const auto next = s.cameras.upper_bound(s.rendered);
  if (s.rendered < 0 || next == s.cameras.end()) {
    Publish(-1);
    BindScreen();
    if (gpu::Device* device = Device()) {
      if (s.clipOn) device->SetRenderState(gpu::rs::ClipPlaneEnable, 0);
      s.clipOn = false;
      device->SetViewport(s.screenViewport);
      if (const CameraRecord* main = CameraAt(0)) ApplyTransforms(*main);
    }
    return 1;
  }
  Publish(next->first);
  // Unless nextWanted is 1 the next camera is only published, not bound or cleared.
  if (nextWanted == 1) {
    BindScreen();
    PrepareCamera(next->first, true);
  }
  return 0;
}

int RenderedCamera() { return State().rendered; }

}  // namespace vanta::camera
