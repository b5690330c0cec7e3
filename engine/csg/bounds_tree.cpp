// Building the hierarchy: each node's items are split at the median of their centres along the
// longest side of the centres' bounds, so the tree is balanced whatever the faces look like.
#include "engine/csg/bounds_tree.h"

#include <algorithm>
#include <numeric>

namespace vanta::csg {

namespace {

constexpr int LeafSize = 4;

Point Centre(const Box& box) { return (box.low + box.high) * 0.5; }

double Axis(Point p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

BoundsTree::BoundsTree(const std::vector<Box>& boxes) : items_(boxes.size()) {
  if (boxes.empty()) return;
  std::iota(items_.begin(), items_.end(), 0);
  std::vector<Point> centres(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) centres[i] = Centre(boxes[i]);
  nodes_.reserve(2 * boxes.size() / LeafSize + 2);
  struct Work {
    int node, begin, end;
  };
  std::vector<Work> stack{{0, 0, static_cast<int>(boxes.size())}};
  nodes_.push_back({});
  while (!stack.empty()) {
    const Work work = stack.back();
    stack.pop_back();
    Box box, spread;  // of the items, and of their centres
    for (int i = work.begin; i < work.end; ++i) {
      const auto item = static_cast<std::size_t>(items_[static_cast<std::size_t>(i)]);
      box.Add(boxes[item].low);
      box.Add(boxes[item].high);
      spread.Add(centres[item]);
    }
    Node& node = nodes_[static_cast<std::size_t>(work.node)];
    node.box = box;
    if (work.end - work.begin <= LeafSize) {
      node.first = work.begin;
      node.count = work.end - work.begin;
      continue;
    }
    const Point size = spread.high - spread.low;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const int middle = (work.begin + work.end) / 2;
    std::nth_element(items_.begin() + work.begin, items_.begin() + middle,
                     items_.begin() + work.end, [&](int p, int q) {
                       return Axis(centres[static_cast<std::size_t>(p)], axis) <
                              Axis(centres[static_cast<std::size_t>(q)], axis);
                     });
    const int children = static_cast<int>(nodes_.size());
    node.first = children;
    nodes_.push_back({});
    nodes_.push_back({});
    stack.push_back({children, work.begin, middle});
    stack.push_back({children + 1, middle, work.end});
  }
}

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
