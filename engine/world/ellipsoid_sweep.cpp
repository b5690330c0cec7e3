// The swept-sphere test against a triangle: first the triangle's plane (where the sphere first
// touches it, if that point lies inside the triangle), otherwise the three corners and the three
// edges, each a quadratic in the time of contact.
#include "engine/world/ellipsoid_sweep.h"

#include <cmath>
#include <optional>

namespace vanta::world {
namespace {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 operator*(const Vec3& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalised(const Vec3& a) {
  const float l = Length(a);
  return l > 0 ? a * (1 / l) : Vec3{};
}

// The smallest root of a·t² + b·t + c = 0 in (0, limit), if any; none when c ≤ 0 (the sphere
// already reaches the point or edge, and only leaving it is ahead).
std::optional<float> LowestRoot(float a, float b, float c, float limit) {
  if (c <= 0) return std::nullopt;
  const float determinant = b * b - 4 * a * c;
  if (determinant < 0 || a == 0) return std::nullopt;
  const float root = std::sqrt(determinant);
  float r1 = (-b - root) / (2 * a), r2 = (-b + root) / (2 * a);
  if (r1 > r2) std::swap(r1, r2);
  if (r1 > 0 && r1 < limit) return r1;
  if (r2 > 0 && r2 < limit) return r2;
  return std::nullopt;
}

bool InsideTriangle(const Vec3& p, const Triangle& t, const Vec3& normal) {
  for (int i = 0; i < 3; ++i) {
    const Vec3& a = t[static_cast<std::size_t>(i)];
    const Vec3& b = t[static_cast<std::size_t>((i + 1) % 3)];
    if (Dot(Cross(b - a, p - a), normal) < 0) return false;
  }
  return true;
}

struct Contact {
  float time = 1;  // fraction of the movement
  Vec3 point{};
  bool found = false;
};

void TestTriangle(const Triangle& tri, const Vec3& base, const Vec3& velocity, Contact& nearest) {
  const Vec3 wound = Normalised(Cross(tri[1] - tri[0], tri[2] - tri[0]));  // as the corners turn
  if (Dot(wound, wound) == 0) return;
  Vec3 normal = wound;
  float distance = Dot(normal, base - tri[0]);
  if (distance < 0) {  // two-sided: face the sphere
    normal = normal * -1;
    distance = -distance;
  }
  const float along = Dot(normal, velocity);
  if (along > 0) return;  // moving away from the side it is on
  float t0 = 0;
  bool embedded = false;
  if (along == 0) {
    if (distance >= 1) return;
    embedded = true;
  } else {
    // The times the sphere's surface reaches the plane and its centre has passed one radius.
    t0 = (1 - distance) / along;
    const float t1 = (-1 - distance) / along;
    if (t0 > 1 || t1 < 0) return;
    t0 = std::max(t0, 0.0f);
  }
  if (!embedded) {
    const Vec3 touch = base - normal + velocity * t0;
    if (InsideTriangle(touch, tri, wound)) {
      if (t0 < nearest.time) nearest = {t0, touch, true};
      return;
    }
  }
  float limit = nearest.time;
  const float speed2 = Dot(velocity, velocity);
  for (const Vec3& corner : tri) {
    const auto t = LowestRoot(speed2, 2 * Dot(velocity, base - corner), Dot(corner - base, corner - base) - 1, limit);
    if (t) {
      limit = *t;
      nearest = {*t, corner, true};
    }
  }
  for (int i = 0; i < 3; ++i) {
    const Vec3& a = tri[static_cast<std::size_t>(i)];
    const Vec3 edge = tri[static_cast<std::size_t>((i + 1) % 3)] - a, toBase = a - base;
    const float edge2 = Dot(edge, edge), edgeDotVelocity = Dot(edge, velocity), edgeDotBase = Dot(edge, toBase);
    // The squared distance of the centre from the edge's line, minus one, times edge²: a
    // quadratic in t that is negative while the sphere reaches the line.
    const auto t = LowestRoot(edge2 * speed2 - edgeDotVelocity * edgeDotVelocity,
                              2 * edgeDotVelocity * edgeDotBase - edge2 * 2 * Dot(velocity, toBase),
                              edge2 * (Dot(toBase, toBase) - 1) - edgeDotBase * edgeDotBase, limit);
    if (!t) continue;
    const float f = (edgeDotVelocity * *t - edgeDotBase) / edge2;
    if (f < 0 || f > 1) continue;
    limit = *t;
    nearest = {*t, a + edge * f, true};
  }
}

}  // namespace

SweepResult SweepUnitSphere(const Vec3& start, const Vec3& movement, std::span<const Triangle> triangles,
                            int maxSlides) {
  SweepResult result{start, false};
  Vec3 velocity = movement;
  for (int slide = 0; slide < maxSlides; ++slide) {
    const float length = Length(velocity);
    if (length < kShortestMove) return result;
    Contact nearest;
    for (const Triangle& t : triangles) TestTriangle(t, result.position, velocity, nearest);
    if (!nearest.found) {
      result.position = result.position + velocity;
      return result;
    }
    result.hit = true;
    const Vec3 destination = result.position + velocity;
    const Vec3 direction = velocity * (1 / length);
    const float distance = nearest.time * length;
    if (distance >= kStandOff) {
      result.position = result.position + direction * (distance - kStandOff);
      nearest.point = nearest.point - direction * kStandOff;
    }
    const Vec3 planeNormal = Normalised(result.position - nearest.point);
    const Vec3 slid = destination - planeNormal * Dot(planeNormal, destination - nearest.point);
    velocity = slid - nearest.point;
  }
  return result;
}

}  // namespace vanta::world
