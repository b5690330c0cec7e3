// Cameras that draw into images: making the target (the image, a render target of its own for
// type 1, the depth-stencil surface the image cameras share), binding it before the camera
// draws, and going back to the screen.
#pragma once

#include "engine/camera/camera_state.h"

namespace vanta::camera {

// Makes `camera` draw into image `image` (which is made anew, width x height); false, with the
// camera left drawing where it did, when the image or its depth surface cannot be made.
bool MakeImageTarget(CameraRecord& camera, const ImageTarget& wanted);

// Lets go of the camera's device objects (its image stays with the image module).
void ReleaseImageTarget(CameraRecord& camera);
void ReleaseSharedDepth();

// Binds what the camera draws into: its image (made again when the program deleted it or a
// device reset emptied the images), or the screen. For type 1 the frame drawn last time is first
// copied into the image. Returns the size of the surface bound.
gpu::Viewport BindTarget(CameraRecord& camera);

// The screen's back buffer and depth surface, when an image target is bound.
void BindScreen();

}  // namespace vanta::camera
