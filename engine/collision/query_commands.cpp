// Pair, segment and limb queries, and the getters of their results.
#include "engine/collision/intersect.h"
#include "engine/collision/limb_test.h"
#include "engine/collision/pair_test.h"
#include "engine/object3d/object_state.h"
#include "vanta/collision.h"

namespace vanta {

using namespace collision;
using object3d::FindObject;
using object3d::Instances;

namespace {

// ObjectCollision with the instances rule of the caller.
int Collision(int a, int b, Instances instances) {
  // The lookups come before the enabled check, so a missing object gives 0 even while collision is
  // off. A b of 0 means against every object.
  Object3D* first = FindObject(a, instances);
  if (!first) return 0;
  Object3D* second = nullptr;
  if (b != 0 && !(second = FindObject(b, instances))) return 0;
  if (!State().enabled) return 0;
  // A named pair gives 1 or 0; against all objects, the touching id or 0.
  return second ? (PairHit(*first, *second) ? 1 : 0) : AnyHit(*first);
}

// Only the offset of the collision centre from the position, not a world point; a missing object
// gives a default vector.
Vector3 Centre(int id) {
  const Object3D* o = FindObject(id, Instances::Accepted);
  return o ? CentreOffset(*o) : Vector3{};
}

}  // namespace

int ObjectCollision(int a, int b) { return Collision(a, b, Instances::Accepted); }

// Reports only new contacts. Once collidedWith is set, it returns 0 until a test against b,
// against anything when b is 0, or against the remembered object finds no contact, which clears
// it. For example, touching object 5 over four frames gives 5, then 0, and a free frame clears it
// so the next touch gives 5 again.
int ObjectHit(int a, int b) {
  Object3D* first = FindObject(a);
  if (!first || (b != 0 && !FindObject(b))) return 0;
  const int r = Collision(a, b, Instances::Refused);
  if (first->collidedWith != 0) {
    if (r == 0 && (b == 0 || b == first->collidedWith)) first->collidedWith = 0;
    return 0;
  }
  // A named b is remembered; otherwise the id AnyHit returned is.
  if (r > 0) first->collidedWith = b > 0 ? b : r;
  return r;
}

float GetObjectCollisionX() { return State().hitVector.x; }
float GetObjectCollisionY() { return State().hitVector.y; }
float GetObjectCollisionZ() { return State().hitVector.z; }

float ObjectCollisionCentreX(int id) { return Centre(id).x; }
float ObjectCollisionCentreY(int id) { return Centre(id).y; }
float ObjectCollisionCentreZ(int id) { return Centre(id).z; }

float IntersectObject(int id, float x1, float y1, float z1, float x2, float y2, float z2) {
  Object3D* o = FindObject(id, Instances::Accepted);
  return o ? IntersectSegment(*o, {x1, y1, z1}, {x2, y2, z2}) : 0.0f;
}

int LimbCollision(int a, int limbA, int b, int limbB) {
  Object3D* first = FindObject(a, Instances::Accepted);
  if (!first) return -1;
  Object3D* second = FindObject(b, Instances::Accepted);
  return second ? LimbContact(*first, limbA, *second, limbB) : -1;
}

// Every result is stored, -1 included, so the value is returned only when it differs from the
// previous call. The sequence 3, 3, -1, 3 gives 3, -1, -1, 3, so losing contact rearms it.
int LimbHit(int a, int limbA, int b, int limbB) {
  Object3D* first = FindObject(a);
  if (!first) return -1;
  const int d = LimbCollision(a, limbA, b, limbB);
  const int result = d != -1 && d != first->limbCollidedWith ? d : -1;
  first->limbCollidedWith = d;
  return result;
}

}  // namespace vanta
