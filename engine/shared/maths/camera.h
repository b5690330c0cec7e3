// View and projection builders. Left-handed (LH) views look down +z, right-handed (RH) ones down
// -z; projections map the near plane to clip depth 0 and the far plane to 1.
#pragma once

#include "engine/shared/maths/types.h"

namespace vanta::maths {

// The view from eye toward at, with up giving the vertical.
Matrix LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
Matrix LookAtRH(const Vector3& eye, const Vector3& at, const Vector3& up);

// Perspective by vertical field of view (radians) and aspect ratio (width / height).
Matrix PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
Matrix PerspectiveFovRH(float fovY, float aspect, float zNear, float zFar);
// Perspective by the width and height of the view volume at the near plane.
Matrix PerspectiveLH(float width, float height, float zNear, float zFar);
Matrix PerspectiveRH(float width, float height, float zNear, float zFar);

// Orthographic, centred on the view axis or over any rectangle.
Matrix OrthoLH(float width, float height, float zNear, float zFar);
Matrix OrthoRH(float width, float height, float zNear, float zFar);
Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
Matrix OrthoOffCenterRH(float left, float right, float bottom, float top, float zNear, float zFar);

}  // namespace vanta::maths
