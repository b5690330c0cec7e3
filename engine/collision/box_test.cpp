// Axis-aligned and oriented box tests with their push-outs.
#include "engine/collision/box_test.h"

#include <cmath>

namespace vanta::collision {

namespace {

using maths::Minimize;
using maths::Maximize;

float& Component(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vector3 Times(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct WorldBox {
  Vector3 low, high;
};

// The object's box placed at `at` with its current scale (a negative scale flips it over).
WorldBox BoxAt(const Object3D& o, const Vector3& at) {
  const Vector3 p = at + Times(o.boxMin, o.scale), q = at + Times(o.boxMax, o.scale);
  return {Minimize(p, q), Maximize(p, q)};
}

bool AxisAlignedTest(const Object3D& a, const Object3D& b) {
  const WorldBox A = BoxAt(a, a.position), B = BoxAt(b, b.position);
  if (!(B.high.x > A.low.x && B.low.x < A.high.x && B.high.y > A.low.y && B.low.y < A.high.y &&
        B.high.z > A.low.z && B.low.z < A.high.z))
    return false;
  if (!b.boxSlide) return true;
  // The side a came through is where the boxes were closest at their previous positions.
  const WorldBox pa = BoxAt(a, a.previousPosition), pb = BoxAt(b, b.previousPosition);
  const float gaps[6] = {std::fabs(pa.high.x - pb.low.x), std::fabs(pb.high.x - pa.low.x),
                         std::fabs(pa.high.y - pb.low.y), std::fabs(pb.high.y - pa.low.y),
                         std::fabs(pa.high.z - pb.low.z), std::fabs(pb.high.z - pa.low.z)};
  int side = 0;
  for (int i = 1; i < 6; ++i)
    if (gaps[i] < gaps[side]) side = i;
  const int axis = side / 2;
  Component(State().hitVector, axis) = side % 2 == 0 ? At(A.high, axis) - At(B.low, axis)
                                                      : At(A.low, axis) - At(B.high, axis);
  return true;
}

Vector3 LocalCentre(const Object3D& o) { return o.boxMin + (o.boxMax - o.boxMin) * 0.5f; }

OrientedBox BoxOf(const Object3D& o, const Vector3& at, const Matrix& rotation) {
  OrientedBox box;
  box.half = Times((o.boxMax - o.boxMin) * 0.5f, o.scale);
  box.half = {std::fabs(box.half.x), std::fabs(box.half.y), std::fabs(box.half.z)};
  box.centre = at + maths::TransformNormal(Times(LocalCentre(o), o.scale), rotation);
  const Vector3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    box.axis[i] = maths::Normalize(maths::TransformNormal(units[i], rotation));
  return box;
}

bool OrientedAt(const Object3D& a, const Vector3& at, const Object3D& b) {
  return Overlap(BoxOf(a, at, BoxRotation(a)), BoxOf(b, WorldPosition(b), BoxRotation(b)));
}

// The push-out of a moving a against an oriented b: the part of a's move since the last record
// step that goes into the face of b nearest a, or the whole move when sliding along that face
// still overlaps.
Vector3 OrientedSlide(const Object3D& a, const Object3D& b) {
  const Matrix ra = BoxRotation(a), rb = BoxRotation(b);
  Matrix ib;
  if (!maths::Inverse(ib, rb)) ib = maths::Identity();
  Vector3 ha = (a.boxMax - a.boxMin) * 0.5f;
  ha.x *= a.scale.x;
  ha.z *= a.scale.z;
  const Vector3 pa = maths::TransformNormal(LocalCentre(a), ra) + a.previousPosition;
  const Vector3 hb = Times((b.boxMax - b.boxMin) * 0.5f, b.scale);
  const Vector3 pb = maths::TransformNormal(LocalCentre(b), rb) + WorldPosition(b);
  const Vector3 move = a.position - a.previousPosition;

  // a's corner at mid-height nearest b's position across the ground.
  const Vector3 offsets[4] = {{-ha.x, 0, -ha.z}, {-ha.x, 0, ha.z}, {ha.x, 0, -ha.z}, {ha.x, 0, ha.z}};
  Vector3 corner;
  float nearest = INFINITY;
  for (const Vector3& offset : offsets) {
    const Vector3 c = maths::TransformNormal(offset, ra) + pa;
    const float dx = c.x - b.position.x, dz = c.z - b.position.z;
    const float distance = dx * dx + dz * dz;
    if (distance < nearest) nearest = distance, corner = c;
  }
  const Vector3 l = maths::TransformNormal(corner - pb, ib);

  // The face of b (x or z) the corner lies outside of, nearest first; -x when none.
  const float outside[4] = {-hb.x - l.x, l.x - hb.x, -hb.z - l.z, l.z - hb.z};
  int face = 0;
  float best = 99999.0f;
  for (int i = 0; i < 4; ++i)
    if (outside[i] >= 0 && outside[i] < best) face = i, best = outside[i];
  Vector3 local = maths::TransformNormal(move, ib);
  Component(local, face < 2 ? 0 : 2) = 0;
  const Vector3 allowed = maths::TransformNormal(local, rb);
  return OrientedAt(a, a.previousPosition + allowed, b) ? move : move - allowed;
}

}  // namespace

Vector3 WorldPosition(const Object3D& o) {
  return {o.worldMatrix.m[3][0], o.worldMatrix.m[3][1], o.worldMatrix.m[3][2]};
}

Matrix BoxRotation(const Object3D& o) {
  if (o.freeFlight) return o.freeFlightMatrix;
  return maths::Multiply(maths::Multiply(maths::RotationX(maths::Radians(o.rotation.x)),
                                         maths::RotationY(maths::Radians(o.rotation.y))),
                         maths::RotationZ(maths::Radians(o.rotation.z)));
}

bool Overlap(const OrientedBox& a, const OrientedBox& b) {
  const Vector3 d = b.centre - a.centre;
  // A cross product of (nearly) parallel axes is no axis: noise would make it separate.
  auto separates = [&](const Vector3& axis) {
    if (maths::LengthSquared(axis) < 1e-10f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += At(a.half, i) * std::fabs(maths::Dot(a.axis[i], axis));
      rb += At(b.half, i) * std::fabs(maths::Dot(b.axis[i], axis));
    }
    return std::fabs(maths::Dot(d, axis)) >= ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separates(a.axis[i]) || separates(b.axis[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(maths::Cross(a.axis[i], b.axis[j]))) return false;
  return true;
}

bool BoxTest(const Object3D& a, const Object3D& b) {
  State().hitVector = {};
  if ((a.axisAligned && b.axisAligned) || a.collisionShape == 1) return AxisAlignedTest(a, b);
  if (!OrientedAt(a, WorldPosition(a), b)) return false;
  State().hitVector = OrientedSlide(a, b);
  return true;
}

}  // namespace vanta::collision
