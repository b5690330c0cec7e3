// Skinned meshes: each vertex placed by the bones that weigh on it, from the vertices as set up
// (restVertices), each bone moving it by offset × its frame's combined matrix. The mesh's frame
// draws with the object's world alone, so the result is in object space.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Every mesh with bones; a vertex no bound bone weighs on keeps its rest place through its own
// frame's combined matrix.
void SkinMeshes(Object3D& object);

}  // namespace vanta::object3d
