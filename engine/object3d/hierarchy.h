// The frame hierarchy of an object: the limb and mesh lists in hierarchy order, and the frame
// matrices (limb offset, rotation and scale, rest pose, parents, the object's world).
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Rebuilds frameList and meshList depth first (a frame, then its children, then its siblings),
// numbers the limbs and sets noMeshes.
void RebuildLists(Object3D& object);

// Scale(scale) × RX × RY × RZ × Translation(offset) of a limb.
Matrix LimbUserMatrix(const Frame& frame);

// Every frame's user, transformed, combined and world matrices, parents before children.
void UpdateFrameMatrices(Object3D& object);

// Whether `frame` lies in the subtree under `root` (root included).
bool InSubtree(const Frame* frame, const Frame* root);

// Unhooks `frame` from its parent's child chain or the top-level chain.
void Unlink(Object3D& object, Frame& frame);
// Hooks `frame` in as the last of `parent`'s children (the last top-level frame when null).
void AppendChild(Object3D& object, Frame* parent, Frame& frame);

}  // namespace vanta::object3d
