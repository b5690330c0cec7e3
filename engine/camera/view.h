// A camera's transforms: the projection from its field of view, aspect and range, the view from
// its position and angles (or its free-flight matrix) with the look, up and right vectors, and
// the angle arithmetic the commands share.
#pragma once

#include "engine/camera/camera_state.h"

namespace vanta::camera {

// Left-handed perspective of the camera's field of view (or `fieldOfView` degrees when given).
Matrix ProjectionOf(const CameraRecord& camera, float fieldOfView);
void RebuildProjection(CameraRecord& camera);

// The view and the orientation vectors; nothing while the camera keeps custom matrices.
void RebuildView(CameraRecord& camera);

// Rebuilds the view and, for the current camera, sets view and projection on the device at once.
void Changed(std::int32_t id, CameraRecord& camera);

// Sets the camera's view and projection on the device.
void ApplyTransforms(const CameraRecord& camera);

// Degrees brought into [0, 360) (0 when 100 steps of 360 do not get there).
float WrapAngle(float degrees);

// Angles that look from the camera's position at `target`; free flight off.
void PointAt(CameraRecord& camera, const Vector3& target);

// Free flight from the camera's current view: its rotation with the translation dropped.
void StartFreeFlight(CameraRecord& camera);

}  // namespace vanta::camera
