// Meshes written as X files in the text encoding: one Mesh object with its positions and
// triangles, and, where the layout has them, MeshNormals (one normal a vertex), MeshTextureCoords
// (set 0) and MeshVertexColors. Values are written with every digit a float needs, so the
// file reads back to the same bits.
#pragma once

#include <string>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

// The file's text; InvalidCall (with `out` unchanged) for a broken mesh or a layout without
// position.
gpu::Result WriteXText(const Mesh& mesh, std::string& out);

}  // namespace vanta::gfxutil
