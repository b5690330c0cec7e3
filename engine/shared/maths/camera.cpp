// View and projection builders.
#include "engine/shared/maths/camera.h"

#include <cmath>

#include "engine/shared/maths/vector.h"

namespace vanta::maths {

namespace {

// The view whose camera axes are x, y and z (unit and orthogonal) and whose origin is eye.
Matrix ViewFromAxes(const Vector3& x, const Vector3& y, const Vector3& z, const Vector3& eye) {
  return {{{x.x, y.x, z.x, 0},
           {x.y, y.y, z.y, 0},
           {x.z, y.z, z.z, 0},
           {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}}};
}

// The view from eye whose z axis is the unit vector zAxis (forward for LH, backward for RH).
Matrix ViewAlong(const Vector3& eye, const Vector3& zAxis, const Vector3& up) {
  const Vector3 xAxis = Normalize(Cross(up, zAxis));
  return ViewFromAxes(xAxis, Cross(zAxis, xAxis), zAxis, eye);
}

// A perspective projection with x and y scales sx, sy; `handed` is 1 for LH and -1 for RH.
Matrix Perspective(float sx, float sy, float zNear, float zFar, float handed) {
  const float depth = zFar / (zFar - zNear);
  return {
      {{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, handed * depth, handed}, {0, 0, -zNear * depth, 0}}};
}

// An orthographic projection with scales sx, sy and offsets tx, ty; `handed` as above.
Matrix Ortho(float sx, float sy, float tx, float ty, float zNear, float zFar, float handed) {
  const float depth = 1.0f / (zFar - zNear);
  return {{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, handed * depth, 0}, {tx, ty, -zNear * depth, 1}}};
}

Matrix OrthoOffCenter(float left, float right, float bottom, float top, float zNear, float zFar,
                      float handed) {
  return Ortho(2.0f / (right - left), 2.0f / (top - bottom), (left + right) / (left - right),
               (top + bottom) / (bottom - top), zNear, zFar, handed);
}

}  // namespace

Matrix LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  return ViewAlong(eye, Normalize(at - eye), up);
}

Matrix LookAtRH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  return ViewAlong(eye, Normalize(eye - at), up);
}

Matrix PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float sy = 1.0f / std::tan(fovY * 0.5f);
  return Perspective(sy / aspect, sy, zNear, zFar, 1.0f);
}

Matrix PerspectiveFovRH(float fovY, float aspect, float zNear, float zFar) {
  const float sy = 1.0f / std::tan(fovY * 0.5f);
  return Perspective(sy / aspect, sy, zNear, zFar, -1.0f);
}

Matrix PerspectiveLH(float width, float height, float zNear, float zFar) {
  return Perspective(2.0f * zNear / width, 2.0f * zNear / height, zNear, zFar, 1.0f);
}

Matrix PerspectiveRH(float width, float height, float zNear, float zFar) {
  return Perspective(2.0f * zNear / width, 2.0f * zNear / height, zNear, zFar, -1.0f);
}

Matrix OrthoLH(float width, float height, float zNear, float zFar) {
  return Ortho(2.0f / width, 2.0f / height, 0, 0, zNear, zFar, 1.0f);
}

Matrix OrthoRH(float width, float height, float zNear, float zFar) {
  return Ortho(2.0f / width, 2.0f / height, 0, 0, zNear, zFar, -1.0f);
}

Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
  return OrthoOffCenter(left, right, bottom, top, zNear, zFar, 1.0f);
}

Matrix OrthoOffCenterRH(float left, float right, float bottom, float top, float zNear, float zFar) {
  return OrthoOffCenter(left, right, bottom, top, zNear, zFar, -1.0f);
}

}  // namespace vanta::maths
