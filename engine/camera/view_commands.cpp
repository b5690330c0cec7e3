// Projection, viewport, backdrop and clip plane of cameras.
#include "engine/camera/commands.h"
#include "engine/camera/passes.h"
#include "vanta/camera.h"

namespace vanta {

using namespace camera;

namespace {

// The edit runs before RebuildProjection inside the same ChangeCamera call, so the rebuilt
// projection already uses the new range or field of view.
void ChangeProjection(int id, void (*change)(CameraRecord&, float, float), float a, float b) {
  ChangeCamera(id, [&](CameraRecord& c) {
    change(c, a, b);
    RebuildProjection(c);
  });
}

// False when there is no device, when the caps query fails, or when the device reports zero user
// clip planes.
bool HasClipPlanes() {
  gpu::Caps caps;
  gpu::Device* device = Device();
  return device && gpu::Succeeded(device->GetDeviceCaps(caps)) && caps.maxUserClipPlanes > 0;
}

}  // namespace

void SetCameraRange(int id, float nearRange, float farRange) {
  ChangeProjection(
      id,
      [](CameraRecord& c, float n, float f) {
        c.nearRange = n;
        c.farRange = f;
      },
      nearRange, farRange);
}
void SetCameraRange(float nearRange, float farRange) {
  SetCameraRange(Current(), nearRange, farRange);
}

void SetCameraFov(int id, float degrees) {
  ChangeProjection(
      id, [](CameraRecord& c, float fov, float) { c.fieldOfView = fov; }, degrees, 0);
}
void SetCameraFov(float degrees) { SetCameraFov(Current(), degrees); }

void SetCameraView(int id, int left, int top, int right, int bottom) {
  CameraRecord* camera = FindCamera(id);
  // An inverted rectangle would wrap the unsigned width and height.
  if (!camera || left < 0 || top < 0 || right < left || bottom < top) return;
  // Width and height are the differences of the edges: left 10 and right 110 give width 100, and
  // right equal to left gives width 0.
  camera->viewport = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                      static_cast<std::uint32_t>(right - left),
                      static_cast<std::uint32_t>(bottom - top), 0, 1};
}
void SetCameraView(int left, int top, int right, int bottom) {
  SetCameraView(Current(), left, top, right, bottom);
}

void ClearCameraView(int id) {
  if (const CameraRecord* camera = FindCamera(id)) ClearCameraViewport(*camera, true);
}
void ClearCameraView() { ClearCameraView(Current()); }

void CameraBackdropOn(int id) {
  if (CameraRecord* camera = FindCamera(id)) camera->backdropOn = true;
}
void CameraBackdropOn() { CameraBackdropOn(Current()); }
void CameraBackdropOff(int id) {
  CameraRecord* camera = FindCamera(id);
  if (!camera) return;
  camera->backdropOn = false;
  State().firstObject = false;  // a first object no longer switches it on
}
void CameraBackdropOff() { CameraBackdropOff(Current()); }

void CameraBackdropColour(int id, std::uint32_t argb) {
  CameraRecord* camera = FindCamera(id);
  if (!camera) return;
  camera->backdropColour = argb;
  // Camera 0 also copies its colour into the core record's camera, but only when a core record
  // exists.
  if (id == 0 && State().core) State().core->Camera.backdropColour = argb;
}
void CameraBackdropColour(std::uint32_t argb) { CameraBackdropColour(Current(), argb); }

void SetCameraClip(int id, int mode, float px, float py, float pz, float nx, float ny, float nz) {
  CameraRecord* camera = FindCamera(id);
  if (!camera) return;
  // Without device clip planes the mode is forced to 0, whatever was asked, and the stored plane
  // is left unchanged.
  if (!HasClipPlanes()) {
    camera->clipMode = 0;
    return;
  }
  camera->clipMode = mode;
  // Mode 0 keeps the previous plane; any other mode builds the plane through p with normal n.
  if (mode != 0) camera->clipPlane = maths::PlaneFromPointNormal({px, py, pz}, {nx, ny, nz});
}

}  // namespace vanta
