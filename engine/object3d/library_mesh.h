// Meshes handed to the mesh helpers of the platform layer (platform/gfxutil), which work on
// indexed triangle lists of any vertex layout, and taken back from them.
#pragma once

#include <memory>

#include "engine/object3d/records.h"
#include "platform/gfxutil/mesh.h"

namespace vanta::object3d {

// The mesh's vertices with its triangles as an indexed list (see ForEachTriangle); false when
// its layout cannot be decoded or the memory cannot be had.
bool ToLibraryMesh(const Mesh& mesh, gfxutil::Mesh& out);

// A triangle-list mesh holding `source`'s vertices and faces, drawn whole: 16-bit indices while
// every vertex can be named so, 32-bit ones (wideIndices) beyond. Null for a broken source or
// when memory fails.
std::unique_ptr<Mesh> FromLibraryMesh(const gfxutil::Mesh& source);

}  // namespace vanta::object3d
