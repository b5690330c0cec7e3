// The set-up every new object goes through once its frames and meshes are in place.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Lists and frame matrices, rest copies of the vertices, bounds (box over every mesh position
// through its frame, radius to the farthest of them from the box centre, base size = base
// radius), placement back to the origin at 100 percent, a sphere collision shape, buffers to be
// packed. False when the object has no frame or the rest copies cannot be made.
bool SetUpObject(Object3D& object);

// The object's box, centre, base radius and base size from its meshes, and each mesh's own.
void ComputeObjectBounds(Object3D& object);

}  // namespace vanta::object3d
