// Normals of meshes: regenerated from the faces, or smoothed across vertices that share a place.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Each vertex's normal regenerated from the faces that use it, weighted by each face's angle at
// the vertex (gfxutil::ComputeNormals), for lists, strips and fans, indexed or not. False, with
// the mesh unchanged, for a layout without position or normal.
bool ComputeNormals(Mesh& mesh);

// For each vertex, the mean of its own normal and those of the vertices at exactly its position
// (at most 32 of them) whose components differ from its own by at most `threshold` on average.
void SmoothNormals(Mesh& mesh, float threshold);

}  // namespace vanta::object3d
