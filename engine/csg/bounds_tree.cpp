// Building the hierarchy: each node's items are split at the median of their centres along the
// longest side of the centres' bounds, so the tree is balanced whatever the faces look like.
#include "engine/csg/bounds_tree.h"

#include <algorithm>

namespace vanta::csg {

namespace {

// Nodes with at most this many items become leaves; it also sets the node estimate used by the
// reserve below.
constexpr int LeafSize = 4;

Point Centre(const Box& box) { return (box.low + box.high) * 0.5; }

double Axis(Point p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

// With no boxes nodes_ stays empty, so Empty() is true and Bounds() has no node to read.
BoundsTree::BoundsTree(const std::vector<Box>& boxes) {
  if (boxes.empty()) return;
  // The items with their centres side by side, so that splitting reads them in order.
  struct Entry {
    Point centre;
    int item;
  };
  std::vector<Entry> entries(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) entries[i] = {Centre(boxes[i]), static_cast<int>(i)};
  // A rough count of about two nodes per leaf plus the root; more pushes only reallocate.
  nodes_.reserve(2 * boxes.size() / LeafSize + 2);
  struct Work {
    int node, begin, end;
  };
  // Each work item names a node and the range [begin, end) of entries it covers; the root covers
  // all of them.
  std::vector<Work> stack{{0, 0, static_cast<int>(boxes.size())}};
  nodes_.push_back({});
  while (!stack.empty()) {
    const Work work = stack.back();
    stack.pop_back();
    // A leaf's first and count index entries as they end up after all partitioning, which is the
    // order items_ is later copied in.
    if (work.end - work.begin <= LeafSize) {
      nodes_[static_cast<std::size_t>(work.node)].first = work.begin;
      nodes_[static_cast<std::size_t>(work.node)].count = work.end - work.begin;
      continue;
    }
    Box spread;
    for (int i = work.begin; i < work.end; ++i) spread.Add(entries[static_cast<std::size_t>(i)].centre);
    const Point size = spread.high - spread.low;
    // The widest side of the centres' spread wins, ties going to x before y before z: a spread of
    // (2, 5, 5) splits along y.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    // nth_element puts the median at middle with no larger centre before it; since the range holds
    // more than LeafSize items, both halves are non-empty (10 items in [0, 10) give 5 and 5).
    const int middle = (work.begin + work.end) / 2;
    std::nth_element(entries.begin() + work.begin, entries.begin() + middle,
                     entries.begin() + work.end, [&](const Entry& p, const Entry& q) {
                       return Axis(p.centre, axis) < Axis(q.centre, axis);
                     });
    // The two children are pushed side by side, as Node's first and first + 1 layout needs.
    const int children = static_cast<int>(nodes_.size());
    nodes_[static_cast<std::size_t>(work.node)].first = children;
    nodes_.push_back({});
    nodes_.push_back({});
    stack.push_back({children, work.begin, middle});
    stack.push_back({children + 1, middle, work.end});
  }

  items_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) items_[i] = entries[i].item;
  // Boxes from the leaves up: children always come after their parent.
  for (std::size_t n = nodes_.size(); n-- > 0;) {
    Node& node = nodes_[n];
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i) {
        const Box& item = boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(i)])];
        node.box.Add(item.low);
        node.box.Add(item.high);
      }
    } else {
      for (const Node& child : {nodes_[static_cast<std::size_t>(node.first)],
                                nodes_[static_cast<std::size_t>(node.first) + 1]}) {
        node.box.Add(child.box.low);
        node.box.Add(child.box.high);
      }
    }
  }
}

// Slab test on the box grown by margin on every side; enter starts at 0, so only the part of the
// ray with t >= 0 counts, and the ray meets the box when the latest entry is no later than the
// earliest exit.
bool BoundsTree::RayMeets(const Box& box, Point origin, Point inverse, double margin) {
  double enter = 0, leave = HUGE_VAL;
  auto slab = [&](double low, double high, double from, double inv) {
    double t0 = (low - margin - from) * inv, t1 = (high + margin - from) * inv;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  };
  slab(box.low.x, box.high.x, origin.x, inverse.x);
  slab(box.low.y, box.high.y, origin.y, inverse.y);
  slab(box.low.z, box.high.z, origin.z, inverse.z);
  return enter <= leave;
}

}  // namespace vanta::csg
