// Between the 3D object module's meshes and the compiler: a mesh's triangles as polygons in
// world space, and a closed triangle list written back as an indexed mesh of the compiler's
// vertex format (position, normal, one texture-coordinate pair).
#pragma once

#include <vector>

#include "engine/csg/geometry.h"
#include "engine/object3d/records.h"

namespace vanta::csg {

// The triangles of a triangle list or strip (indexed or not) through `world`; triangles that
// span no area are left out. Empty for other primitive types.
std::vector<Polygon> PolygonsOf(const object3d::Mesh& mesh, const object3d::Matrix& world);

// Whether the mesh's primitives enclose anything the compiler can read.
bool IsTriangleMesh(const object3d::Mesh& mesh);

// Replaces the mesh's vertices and indices by `triangles` (three vertices each) brought through
// `toLocal`, vertices equal in every component shared. False, with the mesh unchanged, when the
// result needs more vertices than 16-bit indices reach or memory runs out.
bool WriteTriangles(object3d::Mesh& mesh, const std::vector<Vertex>& triangles,
                    const object3d::Matrix& toLocal);

}  // namespace vanta::csg
