// Vectors through matrices (row vectors: v * M), and points between world space and the screen.
#pragma once

#include "engine/shared/maths/matrix.h"
#include "engine/shared/maths/types.h"

namespace vanta::maths {

// (x, y, z, w) * M.
inline Vector4 Transform(const Vector4& v, const Matrix& m) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  CombineRows(out, in, m);
  return {out[0], out[1], out[2], out[3]};
}

// The point (x, y, z, 1) * M, divided by its w.
inline Vector3 TransformCoord(const Vector3& v, const Matrix& m) {
  const Vector4 p = Transform(Vector4{v.x, v.y, v.z, 1.0f}, m);
  const float k = 1.0f / p.w;
  return {p.x * k, p.y * k, p.z * k};
}

// The point (x, y, 0, 1) * M, divided by its w.
inline Vector2 TransformCoord(const Vector2& v, const Matrix& m) {
  const Vector4 p = Transform(Vector4{v.x, v.y, 0.0f, 1.0f}, m);
  const float k = 1.0f / p.w;
  return {p.x * k, p.y * k};
}

// The direction (x, y, z, 0) * M: no translation, no divide.
inline Vector3 TransformNormal(const Vector3& v, const Matrix& m) {
  const Vector4 p = Transform(Vector4{v.x, v.y, v.z, 0.0f}, m);
  return {p.x, p.y, p.z};
}

// The pixel (x, y) and depth (z) at which a point appears through world * view * projection:
// clip x -1 ... 1 spans the viewport left to right, clip y 1 ... -1 top to bottom, clip depth
// 0 ... 1 becomes minZ ... maxZ.
Vector3 Project(const Vector3& point, const Viewport& viewport, const Matrix& projection,
                const Matrix& view, const Matrix& world);
// The point Project maps to `screen`; false (out untouched) when world * view * projection has
// no inverse. out may be screen.
bool Unproject(Vector3& out, const Vector3& screen, const Viewport& viewport,
               const Matrix& projection, const Matrix& view, const Matrix& world);

}  // namespace vanta::maths
