// Sphere, box and polygon pair tests.
#include "engine/collision/pair_test.h"

#include <cmath>

#include "engine/collision/box_test.h"
#include "engine/collision/intersect.h"
#include "engine/object3d/object_state.h"

namespace vanta::collision {

namespace {

// These numbers are the ones the shape commands store in collisionShape.
enum Shape { Sphere = 1, Box = 2, Polygons = 3 };

// The base size scaled by the mean of the three scale factors; base size 2 with scale (1,2,3)
// gives 4.
float CollisionRadius(const Object3D& o) {
  return o.baseSize * (o.scale.x + o.scale.y + o.scale.z) / 3.0f;
}

bool SphereTest(const Object3D& a, const Object3D& b) {
  const Vector3 between = (b.position + CentreOffset(b)) - (a.position + CentreOffset(a));
  const float distance = maths::Length(between);
  const float depth = CollisionRadius(a) + CollisionRadius(b) - distance;
  // Written as !(depth > 0) so a NaN depth also misses; spheres that just touch (depth 0) do not
  // count.
  if (!(depth > 0)) return false;
  // Centres in one place give no direction: a is pushed straight up.
  State().hitVector = distance > 0 ? between * (depth / distance) : Vector3{0, -depth, 0};
  State().slideValid = true;
  return true;
}

// The polygon object p's triangles against q: a box test first, then up to five segments
// through q's position (along the axes, then two diagonals), the first that meets p counting.
bool PolygonTest(Object3D& p, const Object3D& q) {
  if (!BoxTest(p, q)) return false;
  const Vector3 c = q.position;
  // Diagonal hits count only within 2k = 1.2w of the start. For w = 10 the axis segments are 20
  // long and count over all 20, while the diagonals are about 20.8 long but count only within 12.
  const float w = q.baseSize, k = 0.6f * w;
  const struct {
    Vector3 from, to;
    float reach;
  } segments[5] = {
      {{c.x, c.y - w, c.z}, {c.x, c.y + w, c.z}, 2 * w},
      {{c.x, c.y, c.z - w}, {c.x, c.y, c.z + w}, 2 * w},
      {{c.x - w, c.y, c.z}, {c.x + w, c.y, c.z}, 2 * w},
      {{c.x - k, c.y - k, c.z - k}, {c.x + k, c.y + k, c.z + k}, 2 * k},
      {{c.x - k, c.y - k, c.z + k}, {c.x + k, c.y + k, c.z - k}, 2 * k},
  };
  for (const auto& s : segments) {
    const float distance = IntersectSegment(p, s.from, s.to);
    // IntersectSegment returns 0 for no hit, so a distance of 0 never counts.
    if (distance > 0 && distance <= s.reach) return true;
  }
  return false;
}

// A polygon shape on either side takes precedence, and the polygon object is always passed first.
// Otherwise a box on either side means a box test, and only two spheres use the sphere test.
bool ShapeTest(Object3D& a, Object3D& b) {
  if (a.collisionShape == Polygons) return PolygonTest(a, b);
  if (b.collisionShape == Polygons) return PolygonTest(b, a);
  if (a.collisionShape == Box || b.collisionShape == Box) {
    State().slideValid = true;
    return BoxTest(a, b);
  }
  return SphereTest(a, b);
}

bool Takes(const Object3D& o) { return o.collisionOn && !o.excluded; }

}  // namespace

Vector3 CentreOffset(const Object3D& o) { return maths::TransformCoord(o.boxCentre, o.scaleRotationMatrix); }

bool PairHit(Object3D& a, Object3D& b) {
  if (!Takes(a) || !Takes(b)) return false;
  // slideValid starts as whether a has its own box; the shape paths may then set it.
  State().slideValid = a.userBox;
  return a.userBox ? BoxTest(a, b) : ShapeTest(a, b);
}

// The hit id returned is the last in live-list order. The hit vector keeps the signed component of
// largest magnitude per axis: hits (2,-1,0) and (-3,0.5,0) leave (-3,-1,0).
std::int32_t AnyHit(Object3D& a) {
  if (!Takes(a)) return 0;
  CollisionState& s = State();
  std::int32_t last = 0;
  Vector3 largest;
  for (std::int32_t id : object3d::State().objects.live) {
    Object3D* b = object3d::ObjectAt(id);
    if (!b || b == &a || !Takes(*b)) continue;
    // Reset before each pair, since every test may leave its own value.
    s.slideValid = a.userBox;
    if (!(a.userBox ? BoxTest(a, *b) : ShapeTest(a, *b))) continue;
    last = id;
    auto widen = [](float& kept, float found) {
      if (std::fabs(found) > std::fabs(kept)) kept = found;
    };
    widen(largest.x, s.hitVector.x);
    widen(largest.y, s.hitVector.y);
    widen(largest.z, s.hitVector.z);
  }
  s.hitVector = largest;
  return last;
}

}  // namespace vanta::collision
