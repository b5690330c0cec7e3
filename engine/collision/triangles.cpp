// Triangle access and strip and fan conversion.
#include "engine/collision/triangles.h"

#include <limits>
#include <new>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::collision {

namespace {

using gpu::PrimitiveType;

// Entries of the primitive: the indices when the mesh has them, else the vertices.
std::int32_t EntryCount(const Mesh& mesh) {
  // With indices, the entry count is the smaller of indexCount and the stored size, so indexCount
  // 12 with 9 stored gives 9; without indices it is vertexCount.
  const std::int64_t listed = mesh.indices.empty() ? 0 : std::int64_t{mesh.indexCount};
  const std::int64_t stored = static_cast<std::int64_t>(mesh.indices.size());
  return static_cast<std::int32_t>(mesh.indices.empty() ? mesh.vertexCount
                                                        : (listed < stored ? listed : stored));
}

std::int32_t Entry(const Mesh& mesh, std::int32_t i) {
  return mesh.indices.empty() ? i : mesh.indices[static_cast<std::size_t>(i)];
}

PrimitiveType TypeOf(const Mesh& mesh) { return static_cast<PrimitiveType>(mesh.primitiveType); }

}  // namespace

// A list of 9 entries gives 3 triangles and a strip or fan of 5 gives 3; any other primitive type
// gives none.
std::int32_t TriangleCount(const Mesh& mesh) {
  const std::int32_t n = EntryCount(mesh);
  switch (TypeOf(mesh)) {
    case PrimitiveType::TriangleList:
      return n / 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
      return n >= 3 ? n - 2 : 0;
    default:
      return 0;
  }
}

bool TriangleAt(const Mesh& mesh, std::int32_t k, Triangle& out) {
  std::int32_t e[3];
  switch (TypeOf(mesh)) {
    case PrimitiveType::TriangleList:
      e[0] = 3 * k, e[1] = 3 * k + 1, e[2] = 3 * k + 2;
      break;
    case PrimitiveType::TriangleStrip:
      e[0] = k, e[1] = k + 1, e[2] = k + 2;
      // Odd strip triangles swap their first two entries so that all triangles wind the same way:
      // k = 1 gives entries (2,1,3). A fan pivots on entry 0, so k = 1 there gives (0,2,3).
      if (k % 2) std::swap(e[0], e[1]);
      break;
    case PrimitiveType::TriangleFan:
      e[0] = 0, e[1] = k + 1, e[2] = k + 2;
      break;
    default:
      return false;
  }
  // The stored vertex count is the buffer's bytes divided by the stride, with a zero stride taken
  // as 1.
  const std::size_t stored = mesh.vertices.size() / (mesh.vertexStride ? mesh.vertexStride : 1);
  for (int i = 0; i < 3; ++i) {
    out.index[i] = Entry(mesh, e[i]);
    // Each index must lie within both vertexCount and the stored buffer.
    if (out.index[i] >= mesh.vertexCount || static_cast<std::size_t>(out.index[i]) >= stored)
      return false;
  }
  return true;
}

bool ConvertToTriangleList(Mesh& mesh) {
  const PrimitiveType type = TypeOf(mesh);
  if (type != PrimitiveType::TriangleStrip && type != PrimitiveType::TriangleFan) return false;
  const std::int32_t triangles = TriangleCount(mesh);
  // The list holds 16-bit indices, so it has at most 65535 entries: 21845 triangles fit (65535
  // entries), while 21846 (65538) do not. Vertex numbers must also fit in 16 bits.
  constexpr std::int64_t MostIndices = std::numeric_limits<std::uint16_t>::max();
  if (std::int64_t{triangles} * 3 > MostIndices || mesh.vertexCount > MostIndices + 1)
    return false;
  // The list is built apart from the mesh, so any failure returns false with the mesh untouched.
  std::vector<std::uint16_t> list;
  try {
    list.reserve(static_cast<std::size_t>(triangles) * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::int32_t k = 0; k < triangles; ++k) {
    Triangle t;
    if (!TriangleAt(mesh, k, t)) return false;  // a dangling entry: keep the mesh as it is
    for (std::int32_t v : t.index) list.push_back(static_cast<std::uint16_t>(v));
  }
  // After the swap, the counts, type and draw count agree with the new list. A repack is
  // requested, and the tree is dropped so TreeOf builds a new one.
  mesh.indices = std::move(list);
  mesh.indexCount = triangles * 3;
  mesh.primitiveType = static_cast<std::int32_t>(PrimitiveType::TriangleList);
  mesh.drawPrimitiveCount = triangles;
  mesh.repackRequested = true;
  mesh.triangleTree.reset();
  return true;
}

}  // namespace vanta::collision
