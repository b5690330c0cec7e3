// Meshes as plain data, the form every mesh helper of this layer takes and returns: a vertex
// layout, vertex bytes with a stride, an indexed triangle list and, when the faces are split
// into subsets (materials), one attribute id per face.
//
// Every helper checks a mesh with CheckMesh before reading it and fails with InvalidCall instead
// of reading out of bounds. On failure a helper leaves its output as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfxutil/mesh_element.h"
#include "platform/gfxutil/mesh_layout.h"
#include "platform/gfxutil/mesh_vector.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

struct Mesh {
  VertexLayout layout;
  std::uint32_t stride = 0;  // bytes from one vertex to the next, at least layout.size
  std::uint32_t vertexCount = 0;
  std::vector<std::uint8_t> vertices;    // vertexCount × stride bytes
  std::vector<std::uint32_t> indices;    // three per face
  std::vector<std::uint32_t> attributes;  // one per face, or none (every face in subset 0)

  std::uint32_t FaceCount() const { return static_cast<std::uint32_t>(indices.size() / 3); }
  std::uint8_t* Vertex(std::uint32_t v) { return vertices.data() + std::size_t{v} * stride; }
  const std::uint8_t* Vertex(std::uint32_t v) const {
    return vertices.data() + std::size_t{v} * stride;
  }
  std::uint32_t AttributeOf(std::uint32_t face) const {
    return attributes.empty() ? 0 : attributes[face];
  }
};

// Ok when the mesh's parts agree: a layout with elements that all lie inside the stride,
// stride ≥ layout.size, exactly vertexCount × stride vertex bytes, a whole number of faces (at
// most 2^32 - 1 indices), every index below vertexCount and attributes for none or all faces.
gpu::Result CheckMesh(const Mesh& mesh);

// A component of vertex v (present in the layout, v < vertexCount) as four floats, and back.
Element ReadComponent(const Mesh& mesh, const VertexComponent& component, std::uint32_t v);
void WriteComponent(Mesh& mesh, const VertexComponent& component, std::uint32_t v,
                    const Element& value);
Float3 ReadFloat3(const Mesh& mesh, const VertexComponent& component, std::uint32_t v);
void WriteFloat3(Mesh& mesh, const VertexComponent& component, std::uint32_t v, Float3 value);
// Every vertex's position (empty when the layout has none).
std::vector<Float3> Positions(const Mesh& mesh);

// Keeps the vertices `remap` sends somewhere: vertex v moves to remap[v] (kDropped drops it;
// when several vertices land on one place the first of them is kept), indices follow.
inline constexpr std::uint32_t kDropped = 0xFFFFFFFFu;
void RemapVertices(Mesh& mesh, const std::vector<std::uint32_t>& remap, std::uint32_t newCount);

// The faces of each subset, subsets in ascending attribute order.
struct FaceGroup {
  std::uint32_t attribute = 0;
  std::vector<std::uint32_t> indices;
};
std::vector<FaceGroup> GroupFaces(const Mesh& mesh);
// Replaces the faces by the groups' faces, in group order, with their attributes.
void SetFaces(Mesh& mesh, const std::vector<FaceGroup>& groups);

}  // namespace vanta::gfxutil
