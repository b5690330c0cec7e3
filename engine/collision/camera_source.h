// What collision needs from the camera module: a camera's position (read and written, for the
// automatic camera collision) and the current camera's view, projection, position and viewport
// (for the screen ray of picking). The camera module connects its own services; until then the
// current camera is the identity camera at the origin looking down +z over the whole screen, and
// no camera exists for camera collision.
#pragma once

#include <cstdint>

#include "engine/shared/maths/maths.h"

namespace vanta::collision {

struct CameraView {
  maths::Matrix projection = maths::Identity(), view = maths::Identity();
  maths::Vector3 position;
  maths::Viewport viewport;  // in pixels of the screen
};

struct CameraServices {
  bool (*exists)(std::int32_t id) = nullptr;
  maths::Vector3 (*position)(std::int32_t id) = nullptr;
  // Puts camera `id` at `position` and rebuilds its view.
  void (*place)(std::int32_t id, const maths::Vector3& position) = nullptr;
  CameraView (*current)() = nullptr;  // the core record's current camera
};

// Connects the camera module (every member set), or the default again with {}.
void ConnectCameras(const CameraServices& services);

// Whether a camera module is connected, and the services in use.
bool CamerasConnected();
const CameraServices& Cameras();

}  // namespace vanta::collision
