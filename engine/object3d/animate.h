// Playback of objects, once per update: the current frame advanced (wrapping or stopping at the
// ends of the range, or a blend between two frames moving on) and vertex animations (morph
// frames) shown at that frame. The object renderer's update calls AnimateObject for every live
// object that is visible and dynamic.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// frame += speed within startFrame ... endFrame, wrapping when looping, else stopping; when not
// playing but blending, the blend moves on by interpolateStep.
void AdvanceFrame(Object3D& object);

// Each mesh with two or more morph frames takes the vertices of the morph frame under the
// current frame, positions and normals blended towards the next one by the frame's fraction;
// the last morph frame shows as itself (no blend past the end).
void ApplyMorphFrames(Object3D& object);

// AdvanceFrame, then, while playing or after a change, ApplyMorphFrames, PoseFrames, the frame
// matrices and SkinMeshes.
void AnimateObject(Object3D& object);

}  // namespace vanta::object3d
