// Device buffers of meshes.
#include "engine/object3d/render/buffer_pool.h"

#include <algorithm>
#include <cstring>

#include "engine/shared/release.h"

namespace vanta::object3d::render {

namespace {

// Capacity of every shared buffer: in vertices for a shared vertex buffer, in indices for a shared
// index buffer. A mesh with more vertices gets a buffer of its own in PackMesh. At 2 bytes per
// index, a shared index buffer is 131070 bytes.
constexpr std::uint32_t SharedCapacity = 65535;  // vertices (and indices) of a shared buffer

// Registry of shared vertex nodes that may still take meshes. It holds them weakly, so a node dies
// with the last slot that holds it, not with this list. The list is made with new and never
// deleted, so it stays usable for the whole run.
std::vector<std::weak_ptr<VertexNode>>& SharedVertexNodes() {
  static auto& nodes = *new std::vector<std::weak_ptr<VertexNode>>;
  return nodes;
}
// Weak registry of shared index nodes, kept the same way as the vertex one.
std::vector<std::weak_ptr<IndexNode>>& SharedIndexNodes() {
  static auto& nodes = *new std::vector<std::weak_ptr<IndexNode>>;
  return nodes;
}

// A mesh may join a node only when the format and stride match. For a declaration layout (format
// 0), the element arrays must also match byte for byte. Example: two format-0 meshes of stride 32
// with 3 and 4 elements do not match.
bool SameLayout(const VertexNode& node, const Mesh& mesh) {
  if (node.fvf != mesh.vertexFormat || node.stride != mesh.vertexStride) return false;
  // A nonzero format describes the whole layout, so the declarations are not compared.
  if (mesh.vertexFormat != 0) return true;
  return node.elements.size() == mesh.vertexDeclaration.size() &&
         std::memcmp(node.elements.data(), mesh.vertexDeclaration.data(),
                     node.elements.size() * sizeof(gpu::VertexElement)) == 0;
}

// Returns the first live node, in registration order, that is not retired and that `fits` accepts.
// Returns nullptr when none does.
template <typename Node, typename Fits>
std::shared_ptr<Node> FindShared(std::vector<std::weak_ptr<Node>>& nodes, Fits fits) {
  // Expired entries are pruned first, so the list does not keep dead nodes and each lock() below
  // yields a live node.
  std::erase_if(nodes, [](const std::weak_ptr<Node>& node) { return node.expired(); });
  for (const auto& weak : nodes)
    if (auto node = weak.lock(); !node->retired && fits(*node)) return node;
  return nullptr;
}

// Returns nullptr on any device failure. The half-built node is then destroyed, and its destructor
// runs ReleaseAndClear on whatever it created.
std::shared_ptr<VertexNode> NewVertexNode(gpu::Device& device, const Mesh& mesh,
                                          std::uint32_t capacity, bool shared) {
  auto node = std::make_shared<VertexNode>();
  node->fvf = mesh.vertexFormat;
  node->stride = mesh.vertexStride;
  node->capacity = capacity;
  node->shared = shared;
  // Buffers are created write-only. Point-list meshes also ask for the points usage.
  const std::uint32_t usage =
      gpu::usage::WriteOnly |
      (mesh.primitiveType == static_cast<std::int32_t>(gpu::PrimitiveType::PointList)
           ? gpu::usage::Points
           : 0u);
  // The size in bytes is capacity times stride. Example: a shared node of stride 32 takes 65535 *
  // 32 = 2097120 bytes.
  if (!gpu::Succeeded(device.CreateVertexBuffer(capacity * mesh.vertexStride, usage,
                                                mesh.vertexFormat, gpu::Pool::Default,
                                                node->buffer)))
    return nullptr;
  // With format 0 the layout comes from the declaration. It is kept in the node so that SameLayout
  // can compare later meshes. An empty declaration counts as failure.
  if (mesh.vertexFormat == 0) {
    node->elements = mesh.vertexDeclaration;
    if (node->elements.empty() ||
        !gpu::Succeeded(device.CreateVertexDeclaration(node->elements.data(), node->declaration)))
      return nullptr;
  }
  return node;
}

std::shared_ptr<IndexNode> NewIndexNode(gpu::Device& device, std::uint32_t capacity,
                                        bool shared) {
  auto node = std::make_shared<IndexNode>();
  node->capacity = capacity;
  node->shared = shared;
  // Each index is 16 bits, so the buffer takes capacity * 2 bytes.
  if (!gpu::Succeeded(device.CreateIndexBuffer(capacity * 2, gpu::usage::WriteOnly,
                                               gpu::format::INDEX16, gpu::Pool::Default,
                                               node->buffer)))
    return nullptr;
  return node;
}

// Vertices (or indices) a draw of `primitives` primitives of `type` reads.
std::int64_t ElementsRead(std::int32_t type, std::int64_t primitives) {
  // Example: 10 triangles read 30 vertices as a list and 12 as a strip or fan. An unknown type
  // gives -1, which Consistent rejects.
  switch (static_cast<gpu::PrimitiveType>(type)) {
    case gpu::PrimitiveType::PointList: return primitives;
    case gpu::PrimitiveType::LineList: return primitives * 2;
    case gpu::PrimitiveType::LineStrip: return primitives + 1;
    case gpu::PrimitiveType::TriangleList: return primitives * 3;
    case gpu::PrimitiveType::TriangleStrip:
    case gpu::PrimitiveType::TriangleFan: return primitives + 2;
  }
  return -1;
}

// The mesh's counts make sense for its arrays: every draw stays inside them.
bool Consistent(const Mesh& mesh) {
  const auto vertices = static_cast<std::size_t>(mesh.vertexCount);
  const std::int64_t read = ElementsRead(mesh.primitiveType, mesh.drawPrimitiveCount);
  // The draw may read no more elements than exist: indices when the mesh is indexed, else
  // vertices. Example: a 4-triangle list reads 12, so an unindexed mesh needs vertexCount >= 12.
  // The vertex bytes must cover count * stride, and every index must name an existing vertex.
  return mesh.vertexCount > 0 && mesh.vertexStride > 0 && read >= 0 &&
         read <= (mesh.indexCount > 0 ? mesh.indexCount : mesh.vertexCount) &&
         mesh.vertices.size() >= vertices * mesh.vertexStride &&
         mesh.indices.size() == static_cast<std::size_t>(mesh.indexCount) &&
         mesh.drawPrimitiveCount >= 0 &&
         std::all_of(mesh.indices.begin(), mesh.indices.end(),
                     [&](std::uint16_t i) { return i < vertices; });
}

}  // namespace

// Runs when the last shared_ptr to the node goes, which is usually the last slot in it.
VertexNode::~VertexNode() {
  shared::ReleaseAndClear(buffer);
  shared::ReleaseAndClear(declaration);
}
IndexNode::~IndexNode() { shared::ReleaseAndClear(buffer); }

bool PackMesh(gpu::Device& device, Mesh& mesh, bool ownBuffers) {
  // The old slot goes first, so re-packing gives up the mesh's old place (and perhaps its old
  // nodes) before new space is sought.
  mesh.slot.Reset();
  if (!Consistent(mesh)) return false;
  const auto vertices = static_cast<std::uint32_t>(mesh.vertexCount);
  const auto indices = static_cast<std::uint32_t>(mesh.indexCount);
  // A mesh shares only when its owner does not ask for buffers of its own and it fits a shared
  // buffer. Example: 70000 vertices always get an own node of exactly 70000.
  const bool shared = !ownBuffers && vertices <= SharedCapacity;
  std::shared_ptr<VertexNode> vertexNode;
  if (shared)
    vertexNode = FindShared(SharedVertexNodes(), [&](const VertexNode& node) {
      // Space is taken only from the node's unused tail. A node fits when the layout matches and
      // used + vertices stays within capacity.
      return SameLayout(node, mesh) && node.used + vertices <= node.capacity;
    });
  if (!vertexNode) {
    vertexNode = NewVertexNode(device, mesh, shared ? SharedCapacity : vertices, shared);
    if (!vertexNode) return false;
    // Only shared nodes are registered. An own node is held by this mesh's slot alone.
    if (shared) SharedVertexNodes().push_back(vertexNode);
  }
  std::shared_ptr<IndexNode> indexNode;
  if (indices > 0) {
    // Indices share only when the vertices do. A sharing mesh with more indices than
    // SharedCapacity gets an index buffer of its own.
    const bool sharedIndices = shared && indices <= SharedCapacity;
    if (sharedIndices)
      indexNode = FindShared(SharedIndexNodes(), [&](const IndexNode& node) {
        return node.used + indices <= node.capacity;
      });
    if (!indexNode) {
      indexNode = NewIndexNode(device, sharedIndices ? SharedCapacity : indices, sharedIndices);
      // Returning here leaves the mesh without a slot. A vertex node made above dies with
      // vertexNode unless a slot holds it.
      if (!indexNode) return false;
      if (sharedIndices) SharedIndexNodes().push_back(indexNode);
    }
  }
  DeviceSlot& slot = mesh.slot;
  slot.vertices = vertexNode;
  // The mesh takes the node's next free range. Example: a node with 100 used and a 50-vertex mesh
  // gives baseVertex 100, and used becomes 150.
  slot.baseVertex = vertexNode->used;
  slot.vertexCount = vertices;
  vertexNode->used += vertices;
  if (indexNode) {
    slot.indices = indexNode;
    slot.startIndex = indexNode->used;
    slot.indexCount = indices;
    indexNode->used += indices;
  }
  if (UploadMesh(mesh)) return true;
  // On a failed upload the slot drops its hold on the nodes. The used counts stay raised.
  slot.Reset();
  return false;
}

bool UploadMesh(Mesh& mesh) {
  DeviceSlot& slot = mesh.slot;
  // The flag is cleared before any check, so it is false on every return.
  mesh.verticesDirty = false;
  // The counts may shrink below what PackMesh reserved but not grow past it, and the stride must
  // still match the node.
  if (!slot.Packed() || !Consistent(mesh) ||
      static_cast<std::uint32_t>(mesh.vertexCount) > slot.vertexCount ||
      static_cast<std::uint32_t>(mesh.indexCount) > slot.indexCount ||
      mesh.vertexStride != slot.vertices->stride)
    return false;
  const std::uint32_t stride = slot.vertices->stride;
  void* data = nullptr;
  const std::uint32_t bytes = static_cast<std::uint32_t>(mesh.vertexCount) * stride;
  // Only the mesh's own byte range is locked. Example: base 100 with stride 32 locks from byte
  // 3200 for vertexCount * 32 bytes.
  if (!gpu::Succeeded(slot.vertices->buffer->Lock(slot.baseVertex * stride, bytes, data, 0)))
    return false;
  std::memcpy(data, mesh.vertices.data(), bytes);
  slot.vertices->buffer->Unlock();
  if (mesh.indexCount > 0) {
    const std::uint32_t indexBytes = static_cast<std::uint32_t>(mesh.indexCount) * 2;
    // Indices start at startIndex * 2 bytes. A failure here returns false after the vertices were
    // already written.
    if (!gpu::Succeeded(slot.indices->buffer->Lock(slot.startIndex * 2, indexBytes, data, 0)))
      return false;
    std::memcpy(data, mesh.indices.data(), indexBytes);
    slot.indices->buffer->Unlock();
  }
  return true;
}

void RetireSharedNodes(Mesh& mesh) {
  DeviceSlot& slot = mesh.slot;
  // Only shared nodes are marked. FindShared skips retired nodes, so no new mesh joins them.
  if (slot.vertices && slot.vertices->shared) slot.vertices->retired = true;
  if (slot.indices && slot.indices->shared) slot.indices->retired = true;
}

void ForgetSharedNodes() {
  // Emptying the registries frees no node still held by slots, but no later PackMesh will find
  // them.
  SharedVertexNodes().clear();
  SharedIndexNodes().clear();
}

}  // namespace vanta::object3d::render
