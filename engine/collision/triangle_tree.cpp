// Building the triangle tree (median splits along the widest spread of the triangles' centres)
// and walking it nearest child first.
#include "engine/collision/triangle_tree.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/collision/ray_triangle.h"
#include "engine/object3d/vertex_layout.h"

namespace vanta::collision {

namespace {

using maths::Vector3;

// A range of up to four entries becomes a leaf.
constexpr std::int32_t LeafSize = 4;

// Axis 0 is x, 1 is y, and any other value is z.
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Bounds of entries [begin, end), widened a little so that rays grazing a face or an edge still
// enter the box of the triangle they touch.
void Bound(TriangleTree::Node& node, const TriangleTree::Entry* begin,
           const TriangleTree::Entry* end) {
  // Needs at least one entry; Build only calls it on non-empty ranges, since a split range has
  // more than four entries and both halves are non-empty.
  Vector3 low = begin->v0, high = begin->v0;
  for (const TriangleTree::Entry* e = begin; e != end; ++e)
    for (const Vector3& p : {e->v0, e->v0 + e->e1, e->v0 + e->e2}) {
      low = maths::Minimize(low, p);
      high = maths::Maximize(high, p);
    }
  // The pad is relative with a small absolute floor: a box 10 wide grows by 1e-4 + 1e-6 on each
  // side.
  const Vector3 pad = (high - low) * 1e-5f + Vector3{1e-6f, 1e-6f, 1e-6f};
  node.low = low - pad;
  node.high = high + pad;
}

Vector3 Centre(const TriangleTree::Entry& e) { return e.v0 + (e.e1 + e.e2) * (1.0f / 3.0f); }

// The tree is built without recursion from a stack of pending ranges. Node 0 is the root, and
// children are added in pairs so the second child is always first + 1.
void Build(TriangleTree& tree) {
  struct Pending {
    std::int32_t node, begin, end;
  };
  tree.nodes.push_back({});
  std::vector<Pending> pending{{0, 0, static_cast<std::int32_t>(tree.entries.size())}};
  while (!pending.empty()) {
    const Pending p = pending.back();
    pending.pop_back();
    // Re-read on each pass; the entries vector is never resized here, so the pointer stays valid
    // within a pass.
    TriangleTree::Entry* entries = tree.entries.data();
    // Nodes are reached by index rather than held by reference because push_back below may move
    // the vector.
    Bound(tree.nodes[static_cast<std::size_t>(p.node)], entries + p.begin, entries + p.end);
    // Ten entries split 5 and 5, and each five then splits 2 and 3, all leaves.
    if (p.end - p.begin <= LeafSize) {
      tree.nodes[static_cast<std::size_t>(p.node)].first = p.begin;
      tree.nodes[static_cast<std::size_t>(p.node)].count = p.end - p.begin;
      continue;
    }
    Vector3 low = Centre(entries[p.begin]), high = low;
    for (std::int32_t i = p.begin; i < p.end; ++i) {
      low = maths::Minimize(low, Centre(entries[i]));
      high = maths::Maximize(high, Centre(entries[i]));
    }
    const Vector3 spread = high - low;
    // The widest spread picks the axis; on ties x wins over y and y over z.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const std::int32_t middle = p.begin + (p.end - p.begin) / 2;
    // After nth_element, the entries before middle have centres no greater than the one at middle
    // along the axis; for the range 0 to 10, middle is 5.
    std::nth_element(entries + p.begin, entries + middle, entries + p.end,
                     [axis](const TriangleTree::Entry& a, const TriangleTree::Entry& b) {
                       return Axis(Centre(a), axis) < Axis(Centre(b), axis);
                     });
    const auto children = static_cast<std::int32_t>(tree.nodes.size());
    // In an inner node, first names the children, not entries, and count stays 0.
    tree.nodes[static_cast<std::size_t>(p.node)].first = children;
    tree.nodes.push_back({});
    tree.nodes.push_back({});
    pending.push_back({children, p.begin, middle});
    pending.push_back({children + 1, middle, p.end});
  }
}

bool Matches(const TriangleTree& tree, const Mesh& mesh) {
  // The buffer pointer, counts, type and stride are compared; other changes are not looked at.
  return tree.vertexData == mesh.vertices.data() && tree.vertexCount == mesh.vertexCount &&
         tree.indexCount == mesh.indexCount && tree.primitiveType == mesh.primitiveType &&
         tree.vertexStride == mesh.vertexStride;
}

std::shared_ptr<TriangleTree> MakeTree(const Mesh& mesh, int position) {
  auto tree = std::make_shared<TriangleTree>();
  tree->vertexData = mesh.vertices.data();
  tree->vertexCount = mesh.vertexCount;
  tree->indexCount = mesh.indexCount;
  tree->primitiveType = mesh.primitiveType;
  tree->vertexStride = mesh.vertexStride;
  const std::int32_t count = TriangleCount(mesh);
  tree->entries.reserve(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    Triangle t;
    // Triangles with out-of-range indices are skipped, but each entry keeps its number k, so hits
    // report the mesh's own numbering.
    if (!TriangleAt(mesh, k, t)) continue;
    const Vector3 v0 = object3d::ReadVector(mesh, t.index[0], position);
    // The edges are stored relative to v0, the form RayTriangle takes.
    tree->entries.push_back({v0, object3d::ReadVector(mesh, t.index[1], position) - v0,
                             object3d::ReadVector(mesh, t.index[2], position) - v0, k, t});
  }
  // An empty entry list builds no nodes, so NearestHit returns false at once.
  if (!tree->entries.empty()) Build(*tree);
  return tree;
}

// Where the ray enters the node's box (clamped to 0), or false when it passes by or the box lies
// beyond `limit`.
bool Enters(const TriangleTree::Node& node, const Vector3& origin, const Vector3& inverse,
            const Vector3& direction, float limit, float& enter) {
  // This is a slab test. The far limit starts at the best hit so far, so boxes beyond it are cut.
  float near = 0.0f, far = limit;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = Axis(origin, axis), low = Axis(node.low, axis), high = Axis(node.high, axis);
    // A ray parallel to this slab meets the box only if its origin lies between the box's planes.
    if (Axis(direction, axis) == 0.0f) {
      if (o < low || o > high) return false;
      continue;
    }
    float t0 = (low - o) * Axis(inverse, axis), t1 = (high - o) * Axis(inverse, axis);
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  enter = near;
  return true;
}

}  // namespace

const TriangleTree* TreeOf(Mesh& mesh) {
  if (mesh.triangleTree && Matches(*mesh.triangleTree, mesh)) return mesh.triangleTree.get();
  const object3d::VertexLayout layout = object3d::DecodeLayout(mesh);
  // With no position element or a zero stride, null is returned and any earlier tree is left in
  // the mesh.
  if (layout.position < 0 || mesh.vertexStride == 0) return nullptr;
  try {
    mesh.triangleTree = MakeTree(mesh, layout.position);
  } catch (const std::bad_alloc&) {
    mesh.triangleTree.reset();
  }
  return mesh.triangleTree.get();
}

bool NearestHit(const TriangleTree& tree, const Vector3& origin, const Vector3& direction,
                TriangleHit& hit) {
  if (tree.nodes.empty()) return false;
  // A zero direction component gives infinity here, but Enters checks that component before using
  // it.
  const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
  bool found = false;
  float best = INFINITY;
  // Each pop pushes at most two nodes, so the stack grows by at most one per level. Median splits
  // keep the level count close to the log of the entry count divided by four.
  std::int32_t stack[64];
  int depth = 0;
  stack[depth++] = 0;
  while (depth > 0) {
    const TriangleTree::Node& node = tree.nodes[static_cast<std::size_t>(stack[--depth])];
    float enter;
    if (!Enters(node, origin, inverse, direction, best, enter)) continue;
    if (node.count == 0) {
      // Nearer child on top of the stack, so that it is searched first.
      float e0 = INFINITY, e1 = INFINITY;
      const auto& a = tree.nodes[static_cast<std::size_t>(node.first)];
      const auto& b = tree.nodes[static_cast<std::size_t>(node.first + 1)];
      const bool inA = Enters(a, origin, inverse, direction, best, e0);
      const bool inB = Enters(b, origin, inverse, direction, best, e1);
      if (inA && inB) {
        // On equal entry points child a is searched first.
        const bool aFirst = e0 <= e1;
        stack[depth++] = aFirst ? node.first + 1 : node.first;
        stack[depth++] = aFirst ? node.first : node.first + 1;
      } else if (inA) {
        stack[depth++] = node.first;
      } else if (inB) {
        stack[depth++] = node.first + 1;
      }
      continue;
    }
    for (std::int32_t i = node.first; i < node.first + node.count; ++i) {
      const TriangleTree::Entry& e = tree.entries[static_cast<std::size_t>(i)];
      float t;
      // t > 0 leaves out a hit at the origin itself.
      if (!RayTriangle(origin, direction, e.v0, e.e1, e.e2, t) || !(t > 0.0f)) continue;
      // On equal t the lower triangle number wins, matching a scan of the triangles in order.
      if (!found || t < best || (t == best && e.number < hit.number)) {
        found = true;
        best = t;
        hit = {t, e.number, e.triangle};
      }
    }
  }
  return found;
}

}  // namespace vanta::collision
