// Orders for drawing fast, through meshoptimizer: faces in an order that reuses the vertices
// the device has just transformed (vertex cache), and vertices in the order the faces first use
// them (vertex fetch). Both keep every face as it is, corners in their order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

// Reorders the faces subset by subset; subsets come out in ascending attribute order, each
// drawable as one range. InvalidCall for a broken mesh.
gpu::Result OptimiseVertexCache(Mesh& mesh);
// Reorders the vertices by first use and drops those no face uses; `remap`, when given,
// receives each old vertex's new index (kDropped for dropped ones). InvalidCall for a broken
// mesh.
gpu::Result OptimiseVertexFetch(Mesh& mesh, std::vector<std::uint32_t>* remap = nullptr);

}  // namespace vanta::gfxutil
