// Normals of meshes: regenerated from the faces, or smoothed across vertices that share a place.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Each vertex's normal becomes the normalised sum of the normals of the faces using it (each
// face's normal as long as twice its area), for triangle lists and strips, indexed or not.
//
// This stands in for the mesh helpers' normal generator (platform/gfxutil) until that is in the
// tree; the command that calls it stays as it is when it changes over.
void StandInComputeNormals(Mesh& mesh);

// For each vertex, the mean of its own normal and those of the vertices at exactly its position
// (at most 32 of them) whose components differ from its own by at most `threshold` on average.
void SmoothNormals(Mesh& mesh, float threshold);

}  // namespace vanta::object3d
