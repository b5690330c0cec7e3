// The segment test: each limb's mesh is searched in its own space (the segment taken there
// through the inverse of the limb's world matrix) and the distance scaled back to the world.
#include "engine/collision/intersect.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/collision/triangle_tree.h"
#include "engine/core/core_state.h"
#include "engine/object3d/transform.h"
#include "engine/object3d/vertex_layout.h"

namespace vanta::collision {

namespace {

using object3d::Frame;

struct Best {
  float distance = 0;
  const Frame* frame = nullptr;
  TriangleHit hit;
};

bool LimbShown(const Object3D& object, const Frame& frame) {
  if (!object.IsInstance()) return true;
  const auto limb = static_cast<std::size_t>(frame.index);
  return limb >= object.instanceLimbMask.size() || object.instanceLimbMask[limb] != 0;
}

// The limb bound to the first bone of `mesh` that moves `vertex`, or -1.
std::int32_t BoneLimb(const Object3D& geometry, const Mesh& mesh, std::int32_t vertex) {
  for (const object3d::Bone& bone : mesh.bones) {
    bool moves = false;
    for (std::int32_t v : bone.vertices) moves = moves || v == vertex;
    if (!moves) continue;
    for (const Frame* frame : geometry.frameList)
      if (frame->name == bone.frameName) return frame->index;
    return -1;
  }
  return -1;
}

void PutEntry(int index, const char* text, const std::int32_t* values, const float* floats) {
  PrepareResultListEntry(index, 256);
  CoreData& d = core::Data();
  if (!d.ResultListEntries || index >= d.ResultListCapacity) return;
  ResultListEntry& entry = d.ResultListEntries[index];
  if (entry.text && entry.textRoom >= static_cast<std::int32_t>(std::strlen(text)))
    std::strcpy(entry.text, text);
  for (int i = 0; i < 3; ++i) {
    entry.values[i] = values ? values[i] : 0;
    entry.floats[i] = floats ? floats[i] : 0;
  }
  d.ResultListCount = index + 1;
}

// "x,y,z" with six decimals each, as printf's %f writes them (to_chars rounds the same way and
// is many times quicker, which matters to the polygon tests that cast several segments).
void PutVector(int index, const Vector3& v) {
  char text[256];
  char* end = text;
  const float floats[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) *end++ = ',';
    end = std::to_chars(end, text + sizeof text - 1, static_cast<double>(floats[i]),
                        std::chars_format::fixed, 6)
              .ptr;
  }
  *end = 0;
  PutEntry(index, text, nullptr, floats);
}

// Nine entries: hit and bone limb, the three vertex numbers, their three positions, the hit
// point, then three zero vectors.
void FillResultList(const IntersectResult& r) {
  CoreData& d = core::Data();
  d.ResultListValid = d.ResultListHasValues = d.ResultListHasTexts = 1;
  d.ResultListCount = 0;
  char text[256];
  const std::int32_t limbs[3] = {r.limb, r.boneLimb, 0};
  std::snprintf(text, sizeof text, "%d,%d", r.limb, r.boneLimb);
  PutEntry(0, text, limbs, nullptr);
  std::snprintf(text, sizeof text, "%d,%d,%d", r.vertexIndex[0], r.vertexIndex[1],
                r.vertexIndex[2]);
  PutEntry(1, text, r.vertexIndex, nullptr);
  for (int i = 0; i < 3; ++i) PutVector(2 + i, r.vertex[i]);
  PutVector(5, r.point);
  for (int i = 6; i < 9; ++i) PutVector(i, {});
}

}  // namespace

float IntersectSegment(Object3D& object, const Vector3& start, const Vector3& end) {
  const float length = maths::Length(end - start);
  if (!(length > 0.0f)) return 0.0f;
  // Placement and limb commands keep world matrices current; a glued object follows its target.
  if (object.glued) object3d::UpdateWorld(object);
  Object3D& geometry = object.IsInstance() ? *object.instanceSource : object;
  bool repack = false;
  for (Mesh* mesh : geometry.meshList) repack = ConvertToTriangleList(*mesh) || repack;
  if (repack) geometry.buffersDirty = true;

  Best best;
  for (const Frame* frame : geometry.frameList) {
    if (!frame->mesh || !LimbShown(object, *frame)) continue;
    Mesh& mesh = *frame->mesh;
    const Matrix world = mesh.bones.empty()
                             ? maths::Multiply(frame->combinedMatrix, object.worldMatrix)
                             : object.worldMatrix;
    Matrix inverse;
    if (!maths::Inverse(inverse, world)) continue;
    const Vector3 s = maths::TransformCoord(start, inverse);
    const Vector3 e = maths::TransformCoord(end, inverse);
    const float local = maths::Length(e - s);
    const TriangleTree* tree = TreeOf(mesh);
    TriangleHit hit;
    if (!(local > 0.0f) || !tree || !NearestHit(*tree, s, (e - s) * (1.0f / local), hit))
      continue;
    const float distance = hit.t * length / local;
    if (distance > 0.0f && (best.distance == 0.0f || distance < best.distance))
      best = {distance, frame, hit};
  }
  if (best.distance == 0.0f) return 0.0f;

  IntersectResult& r = State().intersect;
  const Mesh& mesh = *best.frame->mesh;
  const int position = object3d::DecodeLayout(mesh).position;
  r.limb = best.frame->index;
  r.boneLimb = BoneLimb(geometry, mesh, best.hit.triangle.index[0]);
  for (int i = 0; i < 3; ++i) {
    r.vertexIndex[i] = best.hit.triangle.index[i];
    r.vertex[i] = object3d::ReadVector(mesh, r.vertexIndex[i], position);
  }
  r.point = start + (end - start) * (best.distance / length);
  FillResultList(r);
  return best.distance <= length ? best.distance : 0.0f;
}

}  // namespace vanta::collision
