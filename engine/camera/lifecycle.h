// Making cameras: a new camera's set-up (viewport over the screen, projection, place and
// backdrop), and camera 0, which exists from the module's construction to its release.
#pragma once

#include "engine/camera/camera_state.h"

namespace vanta::camera {

// Defaults of a camera just made: the screen's viewport, a 61.96-degree projection of the
// screen's aspect, the origin, no free flight; cameras 1 and up clear to opaque green.
void SetUpCamera(std::int32_t id, CameraRecord& camera);

// Camera 0, made when missing.
void MakeMainCamera();

}  // namespace vanta::camera
