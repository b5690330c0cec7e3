// Placing objects: the rotation matrix and orientation vectors from the Euler angles (or the
// free-flight matrix), the world matrix S × (P × R) × T (followed by a glue target's limb), and
// the scaled size and radius.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// rotationMatrix (RX × RY × RZ, or RZ × RY × RX for rotation order 1, or freeFlightMatrix) and
// the look, up and right vectors.
void UpdateRotation(Object3D& object);

// scaleMatrix, translationMatrix, scaleRotationMatrix and worldMatrix, then every frame's world
// matrix; nothing while the world is locked.
void UpdateWorld(Object3D& object);

// size and radius from the base values and the largest scale factor.
void ApplyScale(Object3D& object);

// Position, rotation and scale back to (0, 0, 0), (0, 0, 0) and 100 percent, with the matrices.
void ResetPlacement(Object3D& object);

// The world-space position of a limb: the translation of its frame's world matrix.
Vector3 LimbWorldPosition(const Frame& frame);

}  // namespace vanta::object3d
