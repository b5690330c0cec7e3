// Meshes put together: every mesh of an object as one mesh (placed by its limb and the object's
// scale and rotation), one mesh appended to another, and a mesh made unindexed. Each result is
// an indexed triangle list (unindexed for MakeUnindexed) whose indices are 32-bit once a vertex
// past 65 535 must be named, so no index wraps. A changed mesh's rest copy is its new vertices.
#pragma once

#include <memory>

#include "engine/object3d/records.h"

namespace vanta::object3d {

// In the vertex format of the first limb's mesh (274 when that one has a declaration). Null
// when the object has no mesh or memory fails.
std::unique_ptr<Mesh> MergeObjectMeshes(const Object3D& object);

// `mesh`'s vertices and faces followed by `added`'s, converted to `mesh`'s layout; the mesh's
// other settings stay. False, with nothing changed, when a layout cannot be converted.
bool AppendMesh(Mesh& mesh, const Mesh& added);

// Every triangle's corners as vertices of their own, in drawing order, without indices.
bool MakeUnindexed(Mesh& mesh);

}  // namespace vanta::object3d
