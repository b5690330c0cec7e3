// Object set-up and object bounds.
#include "engine/object3d/setup.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/transform.h"

namespace vanta::object3d {

namespace {

// Calls visit(p) for every mesh position of the object, in the object's space.
template <typename Visit>
void ForEachPosition(const Object3D& object, Visit visit) {
  for (const Frame* frame : object.frameList) {
    if (!frame->mesh) continue;
    const Mesh& mesh = *frame->mesh;
    const VertexLayout layout = DecodeLayout(mesh);
    if (layout.position < 0) continue;
    for (std::int32_t v = 0; v < mesh.vertexCount; ++v)
      visit(maths::TransformCoord(ReadVector(mesh, v, layout.position), frame->combinedMatrix));
  }
}

Frame* FrameNamed(const Object3D& object, const std::string& name) {
  for (Frame* frame : object.frameList)
    if (frame->name == name) return frame;
  return nullptr;
}

// Binds bones to their frames by name. Drops an animation set without tracks; binds each track to the frame of its name and takes the
// set's length into totalFrames.
void BindAnimation(Object3D& object) {
  for (Mesh* mesh : object.meshList)
    for (Bone& bone : mesh->bones) bone.frame = FrameNamed(object, bone.frameName);
  if (object.animationSet && object.animationSet->tracks.empty()) object.animationSet.reset();
  if (!object.animationSet) return;
  AnimationSet& set = *object.animationSet;
  for (Animation& track : set.tracks) track.frame = FrameNamed(object, track.name);
  const bool baked = std::any_of(set.tracks.begin(), set.tracks.end(),
                                 [](const Animation& t) { return !t.keyed; });
  object.totalFrames =
      std::max(object.totalFrames, static_cast<float>(baked ? set.frameCount - 1 : set.frameCount));
}

}  // namespace

void ComputeObjectBounds(Object3D& object) {
  for (Mesh* mesh : object.meshList) ComputeMeshBounds(*mesh);
  bool any = false;
  Vector3 low, high;
  ForEachPosition(object, [&](const Vector3& p) {
    low = any ? maths::Minimize(low, p) : p;
    high = any ? maths::Maximize(high, p) : p;
    any = true;
  });
  object.boxMin = low;
  object.boxMax = high;
  object.boxCentre = (low + high) * 0.5f;
  float farthest = 0;
  ForEachPosition(object, [&](const Vector3& p) {
    farthest = std::max(farthest, maths::LengthSquared(p - object.boxCentre));
  });
  object.baseRadius = object.baseSize = std::sqrt(farthest);
}

bool SetUpObject(Object3D& object) {
  RebuildLists(object);
  if (object.frameList.empty()) return false;
  UpdateFrameMatrices(object);
  try {
    for (Mesh* mesh : object.meshList)
      if (mesh->restVertices.empty()) mesh->restVertices = mesh->vertices;
  } catch (const std::bad_alloc&) {
    return false;
  }
  object.totalFrames = 0;
  for (const Mesh* mesh : object.meshList)
    object.totalFrames = std::max(object.totalFrames, static_cast<float>(mesh->morphFrames.size()));
  BindAnimation(object);
  object.radius = 0.001f;
  object.animationDirty = true;
  ComputeObjectBounds(object);
  ResetPlacement(object);
  object.buffersDirty = true;
  object.collisionShape = 1;
  object.axisAligned = true;
  return true;
}

}  // namespace vanta::object3d
