// Where a mesh lives in device buffers: a vertex node (one vertex buffer of one layout) and an
// optional index node, with the mesh's place in each. Nodes are held by the slots of the meshes
// in them and released with the last one; a copied mesh starts without a slot. A shared node a
// mesh left is retired: it takes no new meshes, and the meshes still in it are packed anew, so
// the space the mesh left is not lost.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::object3d::render {

struct VertexNode {
  gpu::VertexBuffer* buffer = nullptr;
  gpu::VertexDeclaration* declaration = nullptr;  // for meshes laid out by a declaration
  std::uint32_t fvf = 0, stride = 0;
  std::vector<gpu::VertexElement> elements;  // the declaration's, to match sharers
  std::uint32_t capacity = 0, used = 0;      // in vertices
  bool shared = false, retired = false;

  VertexNode() = default;
  VertexNode(const VertexNode&) = delete;
  VertexNode& operator=(const VertexNode&) = delete;
  ~VertexNode();
};

struct IndexNode {
  gpu::IndexBuffer* buffer = nullptr;
  std::uint32_t capacity = 0, used = 0;  // in 16-bit indices
  bool shared = false, retired = false;

  IndexNode() = default;
  IndexNode(const IndexNode&) = delete;
  IndexNode& operator=(const IndexNode&) = delete;
  ~IndexNode();
};

class DeviceSlot {
 public:
  DeviceSlot() = default;
  DeviceSlot(const DeviceSlot&) {}  // a copy has its own vertices to pack
  DeviceSlot& operator=(const DeviceSlot&) {
    Reset();
    return *this;
  }

  bool Packed() const { return vertices != nullptr; }
  bool InRetiredNode() const {
    return (vertices && vertices->retired) || (indices && indices->retired);
  }
  void Reset() {
    vertices.reset();
    indices.reset();
    baseVertex = vertexCount = startIndex = indexCount = 0;
  }

  std::shared_ptr<VertexNode> vertices;
  std::shared_ptr<IndexNode> indices;
  std::uint32_t baseVertex = 0;   // first vertex of the mesh in the vertex buffer
  std::uint32_t vertexCount = 0;  // vertices reserved
  std::uint32_t startIndex = 0;   // first index of the mesh in the index buffer
  std::uint32_t indexCount = 0;   // indices reserved
};

}  // namespace vanta::object3d::render
