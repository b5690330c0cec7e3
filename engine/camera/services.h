// What the camera module offers the 3D modules: the camera being drawn (its place, field of view
// and range), cameras by number (for collision and picking), a field of view applied for one
// object, and the automatic placement of the current camera in front of a newly built object.
#pragma once

#include <cstdint>

#include "engine/shared/maths/types.h"

namespace vanta::camera {

struct DrawnCamera {
  std::int32_t id = -1;  // -1: no camera is being drawn (the values are camera 0's, or zeros)
  maths::Vector3 position;
  float fieldOfView = 0, farRange = 0;
  maths::Matrix view, projection;
  maths::Viewport viewport;  // in pixels of the screen
};

// The camera being drawn, or camera 0 between frames.
DrawnCamera CurrentDrawnCamera();

// Camera `id` (its id is -1 and its values zeros when there is none), whether it exists, and
// the number the commands without one act on. Nothing here raises an error.
DrawnCamera CameraById(std::int32_t id);
bool CameraExists(std::int32_t id);
std::int32_t CurrentCamera();
// Puts camera `id` at `position` and rebuilds its view.
void PlaceCamera(std::int32_t id, const maths::Vector3& position);

// Sets the drawn camera's projection with `degrees` of field of view (0: its own) on the device.
void ApplyFieldOfView(float degrees);

// A new object of set-up size `size` at the origin: the first one switches the current camera's
// backdrop on; with automatic placement on, the camera moves to (0, size / 2, -3 size) (z at
// most -2) and looks at the origin.
void PlaceForNewObject(float size);

}  // namespace vanta::camera
