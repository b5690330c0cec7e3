// Building the tree and partitioning polygons by it, both with explicit work stacks (a convex
// solid of many faces makes a tree as deep as it has faces).
#include "engine/csg/bsp_tree.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "engine/csg/split.h"

namespace vanta::csg {

namespace {

// How many candidate planes are scored at a node, and against how many of its faces.
constexpr std::size_t Candidates = 5, Sample = 64;

// The face whose plane cuts fewest of a sample of the faces, then divides them most evenly.
std::size_t ChooseSplitter(const std::vector<Polygon>& faces, double tolerance) {
  // Two or fewer faces take the first face's plane without scoring.
  const std::size_t n = faces.size();
  if (n <= 2) return 0;
  // About Candidates faces are scored, each against about Sample of the faces: with 100 faces the
  // candidates are 0, 20, 40, 60 and 80 and all 100 are sampled; with 1000 faces every 15th face
  // is sampled.
  const std::size_t candidateStep = std::max<std::size_t>(1, n / Candidates);
  const std::size_t sampleStep = std::max<std::size_t>(1, n / Sample);
  std::size_t best = 0;
  long bestScore = -1;
  for (std::size_t c = 0; c < n; c += candidateStep) {
    long front = 0, back = 0, spanning = 0;
    for (std::size_t s = 0; s < n; s += sampleStep) {
      switch (Classify(faces[c].plane, faces[s], tolerance)) {
        case Side::Front: ++front; break;
        case Side::Back: ++back; break;
        case Side::Spanning: ++spanning; break;
        case Side::On: break;
      }
    }
    // A cut costs four times as much as one face of imbalance; faces lying in the plane cost
    // nothing. The strict comparison keeps the earlier candidate on a tie, and bestScore of -1
    // marks that none has been scored yet.
    const long score = spanning * 4 + std::labs(front - back);
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

}  // namespace

// With no faces the tree has no nodes, and Partition passes every polygon to the outside.
BspTree::BspTree(std::vector<Polygon> faces, double tolerance) : tolerance_(tolerance) {
  if (faces.empty()) return;
  struct Work {
    int node;
    std::vector<Polygon> faces;
  };
  std::vector<Work> stack;
  nodes_.push_back({});
  stack.push_back({0, std::move(faces)});
  while (!stack.empty()) {
    Work work = std::move(stack.back());
    stack.pop_back();
    const Plane plane = work.faces[ChooseSplitter(work.faces, tolerance)].plane;
    // nodes_ is indexed afresh each time, not held by reference, because the push_back calls below
    // can move its storage.
    nodes_[work.node].plane = plane;
    std::vector<Polygon> front, back;
    for (Polygon& face : work.faces) {
      switch (Classify(plane, face, tolerance)) {
        case Side::Front: front.push_back(std::move(face)); break;
        case Side::Back: back.push_back(std::move(face)); break;
        case Side::Spanning: SplitSpanning(plane, face, tolerance, front, back); break;
        // The chosen face lies in its own plane, so each child's list should be shorter than its
        // parent's, which is what ends the loop.
        case Side::On: break;  // this node's plane already stands for it
      }
    }
    work.faces.clear();
    // A child left at -1 is a leaf: a missing front means empty space, a missing back means solid.
    if (!front.empty()) {
      nodes_[work.node].front = static_cast<int>(nodes_.size());
      nodes_.push_back({});
      stack.push_back({nodes_[work.node].front, std::move(front)});
    }
    if (!back.empty()) {
      nodes_[work.node].back = static_cast<int>(nodes_.size());
      nodes_.push_back({});
      stack.push_back({nodes_[work.node].back, std::move(back)});
    }
  }
}

void BspTree::Partition(const std::vector<Polygon>& polygons, CoplanarRule rule,
                        std::vector<Polygon>& outside, std::vector<Polygon>& inside) const {
  if (nodes_.empty()) {
    outside.insert(outside.end(), polygons.begin(), polygons.end());
    return;
  }
  struct Work {
    int node;
    std::vector<Polygon> polygons;
  };
  std::vector<Work> stack;
  std::vector<Polygon> start = polygons;
  // The copies' source field is reused to hold each polygon's index in the input, so that pieces
  // can be traced back; the original source is restored when they are emitted.
  for (std::size_t i = 0; i < start.size(); ++i) start[i].source = static_cast<int>(i);
  stack.push_back({0, std::move(start)});
  std::vector<Polygon> out, in;
  while (!stack.empty()) {
    Work work = std::move(stack.back());
    stack.pop_back();
    const Node& node = nodes_[work.node];
    std::vector<Polygon> front, back;
    for (Polygon& polygon : work.polygons) {
      switch (Classify(node.plane, polygon, tolerance_)) {
        case Side::Front: front.push_back(std::move(polygon)); break;
        case Side::Back: back.push_back(std::move(polygon)); break;
        case Side::Spanning: SplitSpanning(node.plane, polygon, tolerance_, front, back); break;
        // A polygon in the node's plane goes back (towards inside) or front according to the rule
        // for its facing against the plane's.
        case Side::On: {
          const bool same = Dot(node.plane.normal, polygon.plane.normal) > 0;
          const bool toInside = same ? rule.sameFacingInside : rule.oppositeFacingInside;
          (toInside ? back : front).push_back(std::move(polygon));
          break;
        }
      }
    }
    // A front piece that reaches a missing child is outside, and a back piece inside.
    if (node.front < 0)
      std::move(front.begin(), front.end(), std::back_inserter(out));
    else if (!front.empty())
      stack.push_back({node.front, std::move(front)});
    if (node.back < 0)
      std::move(back.begin(), back.end(), std::back_inserter(in));
    else if (!back.empty())
      stack.push_back({node.back, std::move(back)});
  }

  // Polygons that were cut but whose parts all landed on one side go back whole.
  std::vector<int> outCount(polygons.size()), inCount(polygons.size());
  // How many pieces of each input polygon landed on each side.
  for (const Polygon& p : out) ++outCount[static_cast<std::size_t>(p.source)];
  for (const Polygon& p : in) ++inCount[static_cast<std::size_t>(p.source)];
  // A piece whose polygon also has pieces on the other side is emitted as it is; otherwise its
  // uncut input polygon is emitted once in place of all its pieces. If polygon 3 split into two
  // pieces that are both outside, outCount[3] is 2 and inCount[3] is 0: the first piece emits
  // polygons[3] and zeroes the count, and the second piece emits nothing.
  auto emit = [&](std::vector<Polygon>& parts, std::vector<int>& count,
                  const std::vector<int>& otherCount, std::vector<Polygon>& result) {
    for (Polygon& p : parts) {
      const auto s = static_cast<std::size_t>(p.source);
      if (otherCount[s] > 0) {
        p.source = polygons[s].source;
        result.push_back(std::move(p));
      } else if (count[s] > 0) {
        result.push_back(polygons[s]);
        count[s] = 0;  // emitted whole, once
      }
    }
  };
  emit(out, outCount, inCount, outside);
  emit(in, inCount, outCount, inside);
}

}  // namespace vanta::csg
