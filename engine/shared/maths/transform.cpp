// Projection of points to the viewport and back.
#include "engine/shared/maths/transform.h"

#include "engine/shared/maths/matrix.h"

namespace vanta::maths {

namespace {

Matrix WorldViewProjection(const Matrix& projection, const Matrix& view, const Matrix& world) {
  // World first, then view, then projection, as products apply the left factor first.
  return Multiply(Multiply(world, view), projection);
}

}  // namespace

Vector3 Project(const Vector3& point, const Viewport& viewport, const Matrix& projection,
                const Matrix& view, const Matrix& world) {
  // TransformCoord divides by w, so clip holds x and y in -1 ... 1 and depth in 0 ... 1 for points
  // inside the view volume.
  const Vector3 clip = TransformCoord(point, WorldViewProjection(projection, view, world));
  const float width = static_cast<float>(viewport.width);
  const float height = static_cast<float>(viewport.height);
  // Screen y grows downward, hence 1 - clip.y: clip (0, 0) in an 800 x 600 viewport at (0, 0)
  // lands at pixel (400, 300).
  return {static_cast<float>(viewport.x) + (1.0f + clip.x) * width * 0.5f,
          static_cast<float>(viewport.y) + (1.0f - clip.y) * height * 0.5f,
          viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ)};
}

bool Unproject(Vector3& out, const Vector3& screen, const Viewport& viewport,
               const Matrix& projection, const Matrix& view, const Matrix& world) {
  Matrix inverse;
  // Returning here leaves out untouched.
  if (!Inverse(inverse, WorldViewProjection(projection, view, world))) return false;
  // Each line undoes the matching step of Project: pixel to -1 ... 1, y flipped back, depth
  // rescaled from minZ ... maxZ to 0 ... 1.
  const Vector3 clip{
      2.0f * (screen.x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width) -
          1.0f,
      1.0f -
          2.0f * (screen.y - static_cast<float>(viewport.y)) / static_cast<float>(viewport.height),
      (screen.z - viewport.minZ) / (viewport.maxZ - viewport.minZ)};
  out = TransformCoord(clip, inverse);
  return true;
}

}  // namespace vanta::maths
