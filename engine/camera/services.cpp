// The camera services of the 3D modules.
#include "engine/camera/services.h"

#include <algorithm>

#include "engine/camera/camera_state.h"
#include "engine/camera/view.h"

namespace vanta::camera {

namespace {

CameraRecord* Drawn() {
  const std::int32_t rendered = State().rendered;
  // Between frames rendered is -1, so camera 0's values are used.
  return CameraAt(rendered >= 0 ? rendered : 0);
}

DrawnCamera Describe(std::int32_t id, const CameraRecord* camera) {
  // With no camera the defaults stay: id -1 and zeros.
  DrawnCamera drawn;
  if (camera) {
    const gpu::Viewport& v = camera->viewport;
    drawn = {id, camera->position, camera->fieldOfView, camera->farRange, camera->view,
             camera->projection, {v.x, v.y, v.width, v.height, v.minZ, v.maxZ}};
  }
  return drawn;
}

}  // namespace

// The id is rendered even when Drawn fell back to camera 0, so between frames the id is -1 with
// camera 0's values.
DrawnCamera CurrentDrawnCamera() { return Describe(State().rendered, Drawn()); }

DrawnCamera CameraById(std::int32_t id) {
  const CameraRecord* camera = CameraAt(id);
  // -1 for a missing camera keeps the id in step with the zero values.
  return Describe(camera ? id : -1, camera);
}

bool CameraExists(std::int32_t id) { return CameraAt(id) != nullptr; }

std::int32_t CurrentCamera() { return State().current; }

void PlaceCamera(std::int32_t id, const maths::Vector3& position) {
  if (CameraRecord* camera = CameraAt(id)) {
    camera->position = position;
    Changed(id, *camera);
  }
}

void ApplyFieldOfView(float degrees) {
  CameraRecord* camera = Drawn();
  gpu::Device* device = Device();
  if (!camera || !device) return;
  // Built from the drawn camera's aspect and ranges but not stored in its record, so its own
  // projection returns with the next ApplyTransforms.
  const Matrix projection = ProjectionOf(*camera, degrees != 0 ? degrees : camera->fieldOfView);
  gpu::Matrix out;
  std::copy(&projection.m[0][0], &projection.m[0][0] + 16, &out.m[0][0]);
  device->SetTransform(gpu::ts::Projection, out);
}

void PlaceForNewObject(float size) {
  CameraState& s = State();
  CameraRecord* camera = CameraAt(s.current);
  if (!camera) return;
  // The backdrop is switched on for the first object even when automatic placement is off.
  if (s.firstObject) {
    camera->backdropOn = true;
    s.firstObject = false;
  }
  if (!s.autoPlacement) return;
  // E.g. size 1 gives (0, 0.5, -3); size 0.5 gives z -2, since -1.5 is above the -2 limit.
  camera->position = {0, size / 2, std::min(-3 * size, -2.0f)};
  PointAt(*camera, {0, 0, 0});
  Changed(s.current, *camera);
}

}  // namespace vanta::camera
