// An X file's Mesh object (with its normals, texture coordinates, vertex colours, material list
// and skin weights) as an engine mesh: faces split into fans of triangles, a vertex per distinct
// pair of position and normal, faces grouped by material into material ranges, vertex format
// 274 (338 with vertex colours), normals made from the faces when the file has none.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/convert/x/x_tree.h"
#include "engine/object3d/records.h"

namespace vanta::convert::x {

// Materials defined at the top of the file, by name, for meshes that refer to them.
using MaterialTable = std::map<std::string, const XObject*>;

// Null for a broken mesh or one beyond the engine's limits (`budget` of vertex bytes left).
std::unique_ptr<object3d::Mesh> BuildMesh(const XObject& mesh, const MaterialTable& materials,
                                          std::size_t& budget);

}  // namespace vanta::convert::x
