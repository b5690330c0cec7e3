// The triangles of a mesh as the ray tests read them: lists, strips and fans, with or without an
// index list, each triangle's vertex numbers checked against the mesh (a dangling index or a
// short list drops the triangle, never reads past the vertices).
#pragma once

#include <cstdint>

#include "engine/object3d/records.h"

namespace vanta::collision {

using object3d::Mesh;

struct Triangle {
  std::int32_t index[3];
};

// Number of triangles the mesh's primitive type makes of its entries (0 for points and lines).
std::int32_t TriangleCount(const Mesh& mesh);

// Triangle k (0 ... TriangleCount - 1): a strip's odd triangles have their first two entries
// swapped so that every triangle keeps the strip's winding; a fan's are (0, k + 1, k + 2).
// False when an entry names no vertex of the mesh.
bool TriangleAt(const Mesh& mesh, std::int32_t k, Triangle& out);

// Rewrites a strip or a fan as a triangle list with 3 x (n - 2) indices, in the order
// TriangleAt gives, and asks for the mesh to be packed again. A mesh that stays as it was: a
// list, one whose vertices lie beyond 16-bit indices, or one whose list would exceed 65535
// indices (its triangles are still read through TriangleAt). True when it changed.
bool ConvertToTriangleList(Mesh& mesh);

}  // namespace vanta::collision
