// Copying a mesh into another vertex layout: each element of the new layout takes the source's
// element of the same usage and usage index, converted to the new type when the types differ
// (components the source type lacks read as 0, 0, 0, 1: a position gains w = 1). Elements the
// source lacks start as zero bytes. Faces and attributes are copied unchanged.
#pragma once

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

// `out` gets the new layout and stride target.size. InvalidCall for a broken source (CheckMesh)
// or a target layout with no elements.
gpu::Result CloneMesh(const Mesh& source, const VertexLayout& target, Mesh& out);

}  // namespace vanta::gfxutil
