// What the camera commands share: running a change on a numbered camera (or the current one)
// and making its new placement take effect.
#pragma once

#include "engine/camera/camera_state.h"
#include "engine/camera/view.h"

namespace vanta::camera {

// Calls change(camera) for camera `id` when it passes its checks, then rebuilds its view (and
// sets it on the device for the current camera).
template <typename Change>
void ChangeCamera(std::int32_t id, Change change) {
  if (CameraRecord* camera = FindCamera(id)) {
    change(*camera);
    Changed(id, *camera);
  }
}

// A value of camera `id`, or 0 when it fails its checks.
template <typename Read>
float ReadCamera(std::int32_t id, Read read) {
  const CameraRecord* camera = FindCamera(id);
  return camera ? read(*camera) : 0.0f;
}

inline std::int32_t Current() { return State().current; }

}  // namespace vanta::camera
