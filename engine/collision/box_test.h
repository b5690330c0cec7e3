// Box tests between two objects' collision boxes (the object box scaled by the object's scale):
// axis-aligned, or oriented (a separating-axis test), each with the push-out vector the slide
// response uses, left in the module's hit vector.
#pragma once

#include "engine/collision/state.h"

namespace vanta::collision {

// The world position of an object: the translation of its world matrix.
Vector3 WorldPosition(const Object3D& object);

// The rotation box tests use: the free-flight matrix, else RX x RY x RZ of the angles.
Matrix BoxRotation(const Object3D& object);

// Whether the boxes of a and b overlap; clears the hit vector and sets it to a's push-out.
bool BoxTest(const Object3D& a, const Object3D& b);

// An oriented box: centre, half extents along its three unit axes.
struct OrientedBox {
  Vector3 centre, half, axis[3];
};
// Separating-axis test over the 15 candidate axes; boxes that only touch do not overlap.
bool Overlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace vanta::collision
