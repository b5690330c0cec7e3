// Frame advance and vertex animation.
#include "engine/object3d/animate.h"

#include <algorithm>
#include <cstring>

#include "engine/object3d/animation_keys.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/skinning.h"
#include "engine/object3d/vertex_layout.h"

namespace vanta::object3d {

namespace {

Vector3 Blend(const Vector3& a, const Vector3& b, float f) { return a + (b - a) * f; }

void ShowMorph(Frame& frame, Mesh& mesh, float at) {
  const auto count = static_cast<std::int32_t>(mesh.morphFrames.size());
  const std::int32_t index = std::clamp(static_cast<std::int32_t>(at), 0, count - 1);
  const float fraction = index + 1 < count ? std::max(0.0f, at - static_cast<float>(index)) : 0;
  const MorphFrame& from = mesh.morphFrames[static_cast<std::size_t>(index)];
  if (from.vertices.size() != mesh.vertices.size()) return;
  mesh.morphIndex = index;
  frame.restMatrix = from.restMatrix;
  mesh.vertices = from.vertices;
  if (fraction > 0) {
    const MorphFrame& to = mesh.morphFrames[static_cast<std::size_t>(index) + 1];
    if (to.vertices.size() != mesh.vertices.size()) return;
    const VertexLayout layout = DecodeLayout(mesh);
    for (std::int32_t v = 0; v < mesh.vertexCount; ++v) {
      const auto next = [&](int offset) {
        Vector3 p;
        std::memcpy(&p, to.vertices.data() + std::size_t(v) * mesh.vertexStride + offset, 12);
        return p;
      };
      if (layout.position >= 0)
        WriteVector(mesh, v, layout.position,
                    Blend(ReadVector(mesh, v, layout.position), next(layout.position), fraction));
      if (layout.normal >= 0)
        WriteVector(mesh, v, layout.normal,
                    maths::Normalize(Blend(ReadVector(mesh, v, layout.normal),
                                           next(layout.normal), fraction)));
    }
  }
  mesh.verticesDirty = true;
}

}  // namespace

void AdvanceFrame(Object3D& object) {
  if (object.playing) {
    object.previousFrame = object.frame;
    object.frame += object.speed;
    const bool pastEnd = object.speed >= 0 ? object.frame >= object.endFrame
                                           : object.frame < object.startFrame;
    if (pastEnd) {
      if (object.looping) object.frame = object.speed >= 0 ? object.startFrame : object.endFrame;
      else object.playing = false;
    }
    object.animationDirty = true;
  } else if (object.interpolating) {
    object.interpolateProgress += object.interpolateStep;
    if (object.interpolateProgress >= 1) {
      object.interpolating = false;
      object.frame = object.interpolateTo;
    }
    object.animationDirty = true;
  }
}

void ApplyMorphFrames(Object3D& object) {
  for (Frame* frame : object.frameList)
    if (frame->mesh && frame->mesh->morphFrames.size() >= 2)
      ShowMorph(*frame, *frame->mesh, object.frame);
}

void AnimateObject(Object3D& object) {
  AdvanceFrame(object);
  if (!object.animationDirty) return;
  ApplyMorphFrames(object);
  PoseFrames(object);
  UpdateFrameMatrices(object);
  SkinMeshes(object);
  object.animationDirty = false;
}

}  // namespace vanta::object3d
