// Simplification to a vertex or face count, through meshoptimizer's edge-collapse simplifier
// (quadric error on positions, topology kept): the reduced meshes of a progressive mesh, each
// asked for by its count. The result holds only the vertices its faces use, in first-use order,
// unchanged (collapses move no vertex, they drop them).
//
// Subsets (attributes) are simplified one by one with their borders locked, so they stay
// joined. A target below what the simplifier can reach gives the smallest mesh it reaches; a
// target at or above the mesh's count gives the mesh unreduced.
#pragma once

#include <cstdint>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

enum class SimplifyBy : std::uint32_t { Vertex = 1, Face = 2 };  // their published codes

struct SimplifyRequest {
  std::uint32_t target = 0;
  SimplifyBy by = SimplifyBy::Vertex;
  bool lockBorder = false;  // vertices on open edges stay (tiles that must keep meeting)
};

// The mesh with the most faces whose count is at most the target. InvalidCall for a broken
// mesh, a layout without position, or an unknown SimplifyBy.
gpu::Result Simplify(const Mesh& source, const SimplifyRequest& request, Mesh& out);

}  // namespace vanta::gfxutil
