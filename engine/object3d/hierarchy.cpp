// Frame lists and frame matrices. Both walk the hierarchy with an explicit stack, so the depth
// of a hierarchy read from a file never deepens the call stack.
#include "engine/object3d/hierarchy.h"

#include <vector>

namespace vanta::object3d {

void RebuildLists(Object3D& object) {
  object.frameList.clear();
  object.meshList.clear();
  std::vector<Frame*> pending;
  if (object.rootFrame) pending.push_back(object.rootFrame);
  while (!pending.empty()) {
    Frame* frame = pending.back();
    pending.pop_back();
    frame->index = static_cast<std::int32_t>(object.frameList.size());
    object.frameList.push_back(frame);
    if (frame->mesh) object.meshList.push_back(frame->mesh.get());
    // The sibling waits until the child's whole subtree is listed.
    if (frame->sibling) pending.push_back(frame->sibling);
    if (frame->child) pending.push_back(frame->child);
  }
  object.noMeshes = object.meshList.empty();
}

Matrix LimbUserMatrix(const Frame& frame) {
  Matrix m = maths::Scaling(frame.scale.x, frame.scale.y, frame.scale.z);
  m = maths::Multiply(m, maths::RotationX(maths::Radians(frame.rotation.x)));
  m = maths::Multiply(m, maths::RotationY(maths::Radians(frame.rotation.y)));
  m = maths::Multiply(m, maths::RotationZ(maths::Radians(frame.rotation.z)));
  return maths::Multiply(m, maths::Translation(frame.offset.x, frame.offset.y, frame.offset.z));
}

void UpdateFrameMatrices(Object3D& object) {
  for (Frame* frame : object.frameList) {
    frame->userMatrix = LimbUserMatrix(*frame);
    frame->transformedMatrix =
        maths::Multiply(frame->userMatrix, frame->posed ? frame->poseMatrix : frame->restMatrix);
    frame->combinedMatrix =
        frame->parent ? maths::Multiply(frame->transformedMatrix, frame->parent->combinedMatrix)
                      : frame->transformedMatrix;
    if (frame->combinedMatrix.m[3][3] == 0) frame->combinedMatrix.m[3][3] = 1;
    // Skinned meshes place their vertices through their bones: the object's world alone.
    const bool skinned = frame->mesh && !frame->mesh->bones.empty();
    frame->worldMatrix = frame->overrideOn ? frame->overrideMatrix
                         : skinned         ? object.worldMatrix
                                   : maths::Multiply(frame->combinedMatrix, object.worldMatrix);
  }
}

bool InSubtree(const Frame* frame, const Frame* root) {
  for (const Frame* f = frame; f; f = f->parent)
    if (f == root) return true;
  return false;
}

void Unlink(Object3D& object, Frame& frame) {
  Frame** link = frame.parent ? &frame.parent->child : &object.rootFrame;
  while (*link && *link != &frame) link = &(*link)->sibling;
  if (*link) *link = frame.sibling;
  frame.sibling = nullptr;
  frame.parent = nullptr;
}

void AppendChild(Object3D& object, Frame* parent, Frame& frame) {
  Frame** link = parent ? &parent->child : &object.rootFrame;
  while (*link) link = &(*link)->sibling;
  *link = &frame;
  frame.parent = parent;
  frame.sibling = nullptr;
}

}  // namespace vanta::object3d
