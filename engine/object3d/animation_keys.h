// Animation tracks evaluated at a frame: position and scale keys followed linearly by their
// deltas, rotation keys interpolated spherically, matrix keys followed by their delta matrices.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// The track's transform at frame `t`: K × S × R × T of the kinds of keys the track has
// (identity for a track without keys).
Matrix EvaluateTrack(const Animation& track, float t);

// Every bound track of the object's animation set poses its frame at the current frame (blended
// towards interpolateTo while interpolating); frames without a track keep their rest matrix.
void PoseFrames(Object3D& object);

}  // namespace vanta::object3d
