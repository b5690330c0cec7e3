// Checking and cleaning meshes before they are simplified or stored: a valid mesh passes
// CheckMesh and has no face that names one vertex twice; cleaning removes such faces (they draw
// nothing, and welding makes them where a face's corners merge).
#pragma once

#include <cstdint>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

// The faces that name one vertex twice.
std::uint32_t CountDegenerateFaces(const Mesh& mesh);
// InvalidCall for a broken mesh or one with degenerate faces.
gpu::Result ValidateMesh(const Mesh& mesh);
// Removes degenerate faces with their attributes; `removed` (optional) receives their number.
// InvalidCall for a broken mesh.
gpu::Result CleanMesh(Mesh& mesh, std::uint32_t* removed = nullptr);

}  // namespace vanta::gfxutil
