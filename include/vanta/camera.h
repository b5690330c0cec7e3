// Cameras: numbered views of the 3D world (0 ... 22000000). Camera 0 always exists and draws on
// the screen; every frame draws the cameras in ascending number order, each into its own
// viewport (or image) after clearing it. Angles are in degrees; a camera looks along +z when
// its angles are 0. Commands without a camera number act on the current camera (0 unless
// SetCurrentCamera chose another).
//
// Errors: 7201 camera number above 22000000 (or negative), 7202 camera exists, 7203 no such
// camera, 7205 camera 0 cannot be made or deleted, 501 image number out of range. A failing
// command changes nothing; getters then answer 0.
#pragma once

#include <cstdint>

namespace vanta {

// Life cycle.
void MakeCamera(int id);        // a camera at the origin, clearing its view to green
void DeleteCamera(int id);      // also lets go of its image target (the image stays)
void SetCurrentCamera(int id);  // the camera the commands without a number act on

// Placement and orientation.
void PositionCamera(int id, float x, float y, float z);
void PositionCamera(float x, float y, float z);
void RotateCamera(int id, float x, float y, float z);  // angles about x, then y, then z
void RotateCamera(float x, float y, float z);
void XRotateCamera(int id, float angle);
void XRotateCamera(float angle);
void YRotateCamera(int id, float angle);
void YRotateCamera(float angle);
void ZRotateCamera(int id, float angle);
void ZRotateCamera(float angle);
void PointCamera(int id, float x, float y, float z);  // turn to look at the point
void PointCamera(float x, float y, float z);
void SetCameraRotationXYZ(int id);  // rotate about x, then y, then z (the default)
void SetCameraRotationZYX(int id);  // rotate about z, then y, then x

// Moving along the camera's own axes.
void MoveCamera(int id, float distance);  // forwards along where it looks (negative: back)
void MoveCamera(float distance);
void MoveCameraUp(int id, float distance);
void MoveCameraUp(float distance);
void MoveCameraDown(int id, float distance);
void MoveCameraDown(float distance);
void MoveCameraLeft(int id, float distance);
void MoveCameraLeft(float distance);
void MoveCameraRight(int id, float distance);
void MoveCameraRight(float distance);

// Free flight: turns about the camera's own axes, accumulated.
void TurnCameraLeft(int id, float angle);  // about its up axis
void TurnCameraLeft(float angle);
void TurnCameraRight(int id, float angle);
void TurnCameraRight(float angle);
void PitchCameraUp(int id, float angle);  // about its right axis
void PitchCameraUp(float angle);
void PitchCameraDown(int id, float angle);
void PitchCameraDown(float angle);
void RollCameraLeft(int id, float angle);  // about its look axis
void RollCameraLeft(float angle);
void RollCameraRight(int id, float angle);
void RollCameraRight(float angle);

// Driving the camera: up and down arrows move by `move`, left and right turn by `turn` degrees.
void ControlCameraUsingArrowKeys(int id, float move, float turn);
void ControlCameraUsingArrowKeys(float move, float turn);
// One step of following the point (x, y, z) from `distance` behind it (heading `angle`) and
// `height` above it; the larger `smooth` (at least 1), the slower the camera catches up.
// `collision` is accepted and has no effect.
void SetCameraToFollow(int id, float x, float y, float z, float angle, float distance,
                       float height, float smooth, int collision);
void SetCameraToFollow(float x, float y, float z, float angle, float distance, float height,
                       float smooth, int collision);

// Projection and view.
void SetCameraRange(int id, float nearRange, float farRange);  // default 1 ... 3000
void SetCameraRange(float nearRange, float farRange);
void SetCameraFov(int id, float degrees);  // vertical field of view; default 61.962135
void SetCameraFov(float degrees);
// Draws into the screen rectangle left, top (inclusive) to right, bottom (exclusive); a
// rectangle with right < left or bottom < top is refused (nothing changes).
void SetCameraView(int id, int left, int top, int right, int bottom);
void SetCameraView(int left, int top, int right, int bottom);
void ClearCameraView(int id);  // clears its viewport now, to the backdrop colour
void ClearCameraView();
void CameraBackdropOn(int id);   // each frame clears the view to the backdrop colour
void CameraBackdropOn();
void CameraBackdropOff(int id);  // each frame keeps what is there (depth is still cleared)
void CameraBackdropOff();
void CameraBackdropColour(int id, std::uint32_t argb);
void CameraBackdropColour(std::uint32_t argb);
// Clip plane through (px, py, pz) facing (nx, ny, nz): mode 0 off, 1 draw only what lies in
// front of it, 2 also mirror the view in it.
void SetCameraClip(int id, int mode, float px, float py, float pz, float nx, float ny, float nz);
// Draws the camera into image `image` (made anew, width x height) instead of the screen; the
// image can texture objects and sprites. Type 1 copies each frame into the image with black
// made transparent (one frame late); 2 draws straight into an A8R8G8B8 image; other types into an
// image of the screen's format.
void SetCameraToImage(int id, int image, int width, int height);
void SetCameraToImage(int id, int image, int width, int height, int type);

// Automatic placement: a new object puts the current camera in front of it (on by default).
void AutoCameraOn();
void AutoCameraOff();

// Where the camera is and how it is turned.
float CameraPositionX(int id);
float CameraPositionX();
float CameraPositionY(int id);
float CameraPositionY();
float CameraPositionZ(int id);
float CameraPositionZ();
float CameraAngleX(int id);  // degrees
float CameraAngleX();
float CameraAngleY(int id);
float CameraAngleY();
float CameraAngleZ(int id);
float CameraAngleZ();
float CameraLookX(int id);  // the unit vector it looks along
float CameraLookX();
float CameraLookY(int id);
float CameraLookY();
float CameraLookZ(int id);
float CameraLookZ();

}  // namespace vanta
