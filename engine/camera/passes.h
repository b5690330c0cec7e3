// The camera passes of a frame: cameras are drawn in ascending id order; before each one draws,
// its target is bound, its view, projection, viewport and clip plane set and its view cleared.
// After the last one the screen, the viewport 2D drawing had and camera 0's transforms come
// back.
#pragma once

#include "engine/camera/camera_state.h"

namespace vanta::camera {

void PassStart(int skipTwoD);   // camera 0 first; its view is not cleared when skipTwoD is 1
int PassEnd(int nextWanted);    // on to the next camera; 1 when the last one is done
int RenderedCamera();           // the camera being drawn, -1 between frames

// Sets up the device for drawing camera `id` (its target, transforms, viewport and clip plane),
// clearing its view when `clear` is set.
void PrepareCamera(std::int32_t id, bool clear);

// Clears the camera's viewport: colour (with the backdrop colour) when `colour`, depth to 1.0 and
// stencil to 0.
void ClearCameraViewport(const CameraRecord& camera, bool colour);

}  // namespace vanta::camera
