// A bounding-volume tree over a mesh's triangles, so that a ray test costs in proportion to the
// triangles near the ray rather than to the whole mesh. It answers exactly what testing every
// triangle in order would: the nearest hit beyond the origin, the lowest triangle number on ties.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/collision/triangles.h"

namespace vanta::collision {

struct TriangleHit {
  float t = 0;              // along the ray, in units of its direction
  std::int32_t number = -1; // the triangle's number in the mesh
  Triangle triangle{};
};

struct TriangleTree {
  struct Node {
    maths::Vector3 low, high;
    std::int32_t first = 0, count = 0;  // count 0: an inner node whose children are first, first+1
  };
  struct Entry {
    maths::Vector3 v0, e1, e2;
    std::int32_t number;
    Triangle triangle;
  };
  std::vector<Node> nodes;
  std::vector<Entry> entries;
  // What the tree was made from; a mesh that no longer matches gets a new tree.
  const void* vertexData = nullptr;
  std::int32_t vertexCount = 0, indexCount = 0, primitiveType = 0;
  std::uint32_t vertexStride = 0;
};

// The mesh's tree, made (and kept in the mesh) when it has none or the mesh changed shape; null
// when the mesh has no positions.
const TriangleTree* TreeOf(Mesh& mesh);

// The nearest hit with t > 0 of the ray from `origin` along `direction`; false when none.
bool NearestHit(const TriangleTree& tree, const maths::Vector3& origin,
                const maths::Vector3& direction, TriangleHit& hit);

}  // namespace vanta::collision
