// Projection, view, orientation and angles of cameras.
#include "engine/camera/view.h"

#include <cmath>

namespace vanta::camera {

namespace {

gpu::Matrix ToDevice(const Matrix& m) {
  gpu::Matrix out;
  // Copied element by element from the maths matrix type into the device's.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = m.m[r][c];
  return out;
}

Matrix EulerRotation(const CameraRecord& camera) {
  const Matrix x = maths::RotationX(maths::Radians(camera.angleX));
  const Matrix y = maths::RotationY(maths::Radians(camera.angleY));
  const Matrix z = maths::RotationZ(maths::Radians(camera.angleZ));
  // XYZ order gives X·Y·Z, the other order Z·Y·X.
  return camera.orderXYZ ? maths::Multiply(maths::Multiply(x, y), z)
                         : maths::Multiply(maths::Multiply(z, y), x);
}

// The Euler angles (X then Y then Z) of a rotation matrix, in degrees.
void AnglesFrom(CameraRecord& camera, const Matrix& m) {
  // m[0][2] holds the sine of the y angle; past 1 in size asin has no result, so y is set to the
  // sine times 90 and x and z to zero instead.
  const float sine = m.m[0][2];
  if (std::fabs(sine) > 1.0f) {
    camera.angleY = sine * 90.0f;
    camera.angleX = camera.angleZ = 0;
    return;
  }
  camera.angleY = WrapAngle(maths::Degrees(-std::asin(sine)));
  camera.angleX = WrapAngle(maths::Degrees(std::atan2(m.m[1][2], m.m[2][2])));
  camera.angleZ = WrapAngle(maths::Degrees(std::atan2(m.m[0][1], m.m[0][0])));
}

}  // namespace

Matrix ProjectionOf(const CameraRecord& camera, float fieldOfView) {
  return maths::PerspectiveFovLH(maths::Radians(fieldOfView), camera.aspect, camera.nearRange,
                                 camera.farRange);
}

void RebuildProjection(CameraRecord& camera) {
  camera.projection = ProjectionOf(camera, camera.fieldOfView);
}

void RebuildView(CameraRecord& camera) {
  // With custom matrices the view and axes are left as they were set.
  if (camera.customMatrices) return;
  if (camera.freeFlight) {
    Matrix inverse = maths::Identity();
    // The inverse gives the camera's axes in world space and the angles the getters report.
    maths::Inverse(inverse, camera.freeFlightMatrix);
    camera.look = maths::TransformNormal({0, 0, 1}, inverse);
    camera.up = maths::TransformNormal({0, 1, 0}, inverse);
    camera.right = maths::TransformNormal({1, 0, 0}, inverse);
    AnglesFrom(camera, inverse);
    const Vector3& p = camera.position;
    // The position is applied as a translation before the rotation, whose own translation
    // StartFreeFlight zeroed.
    camera.view = maths::Multiply(maths::Translation(-p.x, -p.y, -p.z), camera.freeFlightMatrix);
    return;
  }
  const Matrix r = EulerRotation(camera);
  // Outside free flight the axes come from the Euler angles and fill the view's columns, the last
  // row holding -axis·position so the camera's position maps to the origin.
  camera.right = maths::TransformNormal({1, 0, 0}, r);
  camera.up = maths::TransformNormal({0, 1, 0}, r);
  camera.look = maths::TransformNormal({0, 0, 1}, r);
  Matrix& v = camera.view;
  v = maths::Identity();
  const Vector3* axes[3] = {&camera.right, &camera.up, &camera.look};
  for (int c = 0; c < 3; ++c) {
    v.m[0][c] = axes[c]->x;
    v.m[1][c] = axes[c]->y;
    v.m[2][c] = axes[c]->z;
    v.m[3][c] = -maths::Dot(*axes[c], camera.position);
  }
}

void ApplyTransforms(const CameraRecord& camera) {
  if (gpu::Device* device = Device()) {
    device->SetTransform(gpu::ts::View, ToDevice(camera.view));
    device->SetTransform(gpu::ts::Projection, ToDevice(camera.projection));
  }
}

void Changed(std::int32_t id, CameraRecord& camera) {
  RebuildView(camera);
  // Only the current camera's transforms reach the device at once; others get theirs from
  // PrepareCamera when drawn.
  if (id == State().current) ApplyTransforms(camera);
}

float WrapAngle(float degrees) {
  // Each step adds or removes one turn, e.g. 725 becomes 365 then 5; a value still outside 0 to
  // 360 after 100 steps becomes 0.
  for (int step = 0; step < 100; ++step) {
    if (degrees >= 360.0f)
      degrees -= 360.0f;
    else if (degrees < 0.0f)
      degrees += 360.0f;
    else
      return degrees;
  }
  return degrees >= 0.0f && degrees < 360.0f ? degrees : 0.0f;
}

void PointAt(CameraRecord& camera, const Vector3& target) {
  const float twoPi = 6.2831853f;
  Vector3 d = target - camera.position;
  float yaw = std::atan2(d.x, d.z);
  // Yaw from the horizontal direction, kept within 0 to 2 pi.
  if (yaw < 0) yaw += twoPi;
  d = maths::TransformNormal(d, maths::RotationY(-yaw));
  // d is turned into the y-z plane first so the pitch ignores yaw; e.g. a target one up and one
  // ahead gives -45 degrees, stored as 315.
  float pitch = -std::atan2(d.y, d.z);
  if (pitch < 0) pitch += twoPi;
  camera.angleY = WrapAngle(maths::Degrees(yaw));
  camera.angleX = WrapAngle(maths::Degrees(pitch));
  camera.angleZ = 0;
  // Pointing resets roll and leaves free flight, so the angles set here drive the next rebuild.
  camera.freeFlight = false;
}

void StartFreeFlight(CameraRecord& camera) {
  // Rebuilt first so the copied view matches the current angles; its translation row is zeroed
  // because RebuildView adds the position separately.
  RebuildView(camera);
  camera.freeFlightMatrix = camera.view;
  for (int c = 0; c < 3; ++c) camera.freeFlightMatrix.m[3][c] = 0;
  camera.freeFlight = true;
}

}  // namespace vanta::camera
