// Packing meshes into device buffers and keeping the device copies up to date. A mesh of an
// object that owns its buffers gets a vertex buffer (and index buffer) of exactly its size; the
// others share buffers of up to 65 535 vertices with meshes of the same layout.
#pragma once

#include "engine/object3d/records.h"

namespace vanta::object3d::render {

// Gives the mesh a slot and copies its vertices and indices there; false (the mesh then has no
// slot and is not drawn) when its counts do not fit the device or a buffer cannot be made.
bool PackMesh(gpu::Device& device, Mesh& mesh, bool ownBuffers);

// Copies the mesh's vertices and indices into its slot again; false when they no longer fit it.
bool UploadMesh(Mesh& mesh);

// Retires the shared nodes the mesh lives in (it is about to leave them).
void RetireSharedNodes(Mesh& mesh);

// Forgets the shared buffers with room left (they go when their last mesh lets go).
void ForgetSharedNodes();

}  // namespace vanta::object3d::render
