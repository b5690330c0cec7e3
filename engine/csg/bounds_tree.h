// A bounding-volume hierarchy over a list of boxes (one per face of a solid): which boxes reach a
// given box, which boxes a ray passes through, and which pairs of boxes of two trees meet. Each
// answer visits O(log n) nodes plus the boxes it reports, where a scan would visit every box.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"

namespace vanta::csg {

class BoundsTree {
 public:
  explicit BoundsTree(const std::vector<Box>& boxes);

  // Calls visit(item) for every box that comes within `margin` of the ray origin + t direction,
  // t >= 0, until visit returns false. Every component of `direction` must be non-zero.
  template <class Visit>
  void AlongRay(Point origin, Point direction, double margin, Visit visit) const;

  // Calls visit(itemOfThis, itemOfOther) for every pair of boxes within `margin` of each other.
  template <class Visit>
  void Pairs(const BoundsTree& other, double margin, Visit visit) const;

  bool Empty() const { return nodes_.empty(); }
  const Box& Bounds() const { return nodes_.front().box; }

 private:
  // A leaf holds items_[first, first + count); an inner node (count 0) has its two children at
  // first and first + 1.
  struct Node {
    Box box;
    int first = 0, count = 0;
  };
  static double Extent(const Box& box) {
    return box.high.x - box.low.x + box.high.y - box.low.y + box.high.z - box.low.z;
  }
  static bool RayMeets(const Box& box, Point origin, Point inverse, double margin);

  std::vector<Node> nodes_;
  std::vector<int> items_;
};

template <class Visit>
void BoundsTree::AlongRay(Point origin, Point direction, double margin, Visit visit) const {
  if (nodes_.empty()) return;
  const Point inverse{1 / direction.x, 1 / direction.y, 1 / direction.z};
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[static_cast<std::size_t>(stack[--top])];
    if (!RayMeets(node.box, origin, inverse, margin)) continue;
    if (node.count == 0) {
      stack[top++] = node.first;
      stack[top++] = node.first + 1;
      continue;
    }
    for (int i = node.first; i < node.first + node.count; ++i)
      if (!visit(items_[static_cast<std::size_t>(i)])) return;
  }
}

template <class Visit>
void BoundsTree::Pairs(const BoundsTree& other, double margin, Visit visit) const {
  if (nodes_.empty() || other.nodes_.empty()) return;
  std::vector<std::pair<int, int>> stack{{0, 0}};
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    stack.pop_back();
    const Node& a = nodes_[static_cast<std::size_t>(i)];
    const Node& b = other.nodes_[static_cast<std::size_t>(j)];
    if (!a.box.Overlaps(b.box, margin)) continue;
    if (a.count > 0 && b.count > 0) {
      for (int p = a.first; p < a.first + a.count; ++p)
        for (int q = b.first; q < b.first + b.count; ++q)
          visit(items_[static_cast<std::size_t>(p)], other.items_[static_cast<std::size_t>(q)]);
    } else if (b.count > 0 || (a.count == 0 && Extent(a.box) >= Extent(b.box))) {
      // Descend into the inner node, the larger one when both are.
      stack.push_back({a.first, j});
      stack.push_back({a.first + 1, j});
    } else {
      stack.push_back({i, b.first});
      stack.push_back({i, b.first + 1});
    }
  }
}

}  // namespace vanta::csg
