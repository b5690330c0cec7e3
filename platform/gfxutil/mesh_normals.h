// Vertex normals from the faces: each face's normal (the cross product of its first two edges,
// which points out of the front of a clockwise face in the device's left-handed space) is added
// to each of its three vertices, weighted by the face's angle at that vertex, and the sums are
// normalised. Vertices are taken as the indices name them: two vertices at one position with
// different indices keep their own normals, so hard edges stay hard. Faces of zero area add
// nothing; a vertex no face reaches gets a zero normal.
#pragma once

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

// InvalidCall for a broken mesh or a layout without position or normal.
gpu::Result ComputeNormals(Mesh& mesh);

}  // namespace vanta::gfxutil
