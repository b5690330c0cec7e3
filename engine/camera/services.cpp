// The camera services of the 3D modules.
#include "engine/camera/services.h"

#include <algorithm>

#include "engine/camera/camera_state.h"
#include "engine/camera/view.h"

namespace vanta::camera {

namespace {

CameraRecord* Drawn() {
  const std::int32_t rendered = State().rendered;
  return CameraAt(rendered >= 0 ? rendered : 0);
}

}  // namespace

DrawnCamera CurrentDrawnCamera() {
  DrawnCamera drawn;
  if (const CameraRecord* camera = Drawn()) {
    drawn = {State().rendered, camera->position, camera->fieldOfView, camera->farRange,
             camera->view, camera->projection};
  }
  return drawn;
}

void ApplyFieldOfView(float degrees) {
  CameraRecord* camera = Drawn();
  gpu::Device* device = Device();
  if (!camera || !device) return;
  const Matrix projection = ProjectionOf(*camera, degrees != 0 ? degrees : camera->fieldOfView);
  gpu::Matrix out;
  std::copy(&projection.m[0][0], &projection.m[0][0] + 16, &out.m[0][0]);
  device->SetTransform(gpu::ts::Projection, out);
}

void PlaceForNewObject(float size) {
  CameraState& s = State();
  CameraRecord* camera = CameraAt(s.current);
  if (!camera) return;
  if (s.firstObject) {
    camera->backdropOn = true;
    s.firstObject = false;
  }
  if (!s.autoPlacement) return;
  camera->position = {0, size / 2, std::min(-3 * size, -2.0f)};
  PointAt(*camera, {0, 0, 0});
  Changed(s.current, *camera);
}

}  // namespace vanta::camera
