// Welding, T-junction repair and ear-clipping triangulation.
#include "engine/csg/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/csg/flat_map.h"

namespace vanta::csg {

namespace {

// A polygon corner: its welded point and its own attributes (the vertex of an input polygon,
// or one made on an edge).
struct Corner {
  int point;
  const Vertex* vertex;
};
struct Ring {
  std::vector<Corner> corners;
  Point normal;  // of the polygon's plane
};

// Points within `tolerance` of each other become the first of them, found through a grid of
// cells twice the tolerance wide. A position met before gets the point it got then.
class Welder {
 public:
  explicit Welder(double tolerance, std::size_t expected)
      : tolerance_(tolerance), cell_(tolerance * 2), known_(expected), cells_(expected / 2) {}

  int PointFor(Point p) {
    if (const int* known = known_.Find(p)) return *known;
    const int index = Near(p);
    known_.TryEmplace(p, index);
    return index;
  }

  std::vector<Point> points;

 private:
  // The first point within the tolerance of p, looked for in the cells the tolerance reaches,
  // or a new one.
  int Near(Point p) {
    for (std::int64_t x = Cell(p.x - tolerance_); x <= Cell(p.x + tolerance_); ++x)
      for (std::int64_t y = Cell(p.y - tolerance_); y <= Cell(p.y + tolerance_); ++y)
        for (std::int64_t z = Cell(p.z - tolerance_); z <= Cell(p.z + tolerance_); ++z) {
          const int* first = cells_.Find(Key(x, y, z));
          for (int index = first ? *first : -1; index >= 0; index = next_[static_cast<std::size_t>(index)])
            if (Length(points[static_cast<std::size_t>(index)] - p) <= tolerance_) return index;
        }
    const int index = static_cast<int>(points.size());
    points.push_back(p);
    auto [first, made] = cells_.TryEmplace(Key(Cell(p.x), Cell(p.y), Cell(p.z)), index);
    next_.push_back(made ? -1 : *first);
    *first = index;
    return index;
  }
  std::int64_t Cell(double value) const { return static_cast<std::int64_t>(std::floor(value / cell_)); }
  static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z) {
    return (static_cast<std::uint64_t>(x) * 73856093u) ^ (static_cast<std::uint64_t>(y) * 19349663u) ^
           (static_cast<std::uint64_t>(z) * 83492791u);
  }
  double tolerance_, cell_;
  FlatMap<Point, int, PointHash> known_;
  FlatMap<std::uint64_t, int, std::hash<std::uint64_t>> cells_;  // the last point put in a cell
  std::vector<int> next_;  // per point, the point put in its cell before it
};

std::uint64_t EdgeKey(int from, int to) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
         static_cast<std::uint32_t>(to);
}

// The rings of the polygons on welded points, without repeated corners or collapsed polygons.
std::vector<Ring> WeldRings(const std::vector<Polygon>& polygons, Welder& welder) {
  std::vector<Ring> rings;
  rings.reserve(polygons.size());
  for (const Polygon& polygon : polygons) {
    Ring ring{{}, polygon.plane.normal};
    std::vector<Corner>& corners = ring.corners;
    for (const Vertex& v : polygon.vertices) {
      const Corner c{welder.PointFor(v.position), &v};
      if (corners.empty() || corners.back().point != c.point) corners.push_back(c);
    }
    while (corners.size() > 1 && corners.front().point == corners.back().point) corners.pop_back();
    if (corners.size() >= 3) rings.push_back(std::move(ring));
  }
  return rings;
}

// Puts into every edge without a partner the points of other such edges that lie on it; the
// corners made there take their attributes from `made`.
void RepairTJunctions(std::vector<Ring>& rings, const std::vector<Point>& points,
                      double tolerance, std::deque<Vertex>& made) {
  FlatMap<std::uint64_t, int, std::hash<std::uint64_t>> edges(3 * rings.size());  // uses of each
  for (const Ring& ring : rings)
    for (std::size_t i = 0; i < ring.corners.size(); ++i)
      ++*edges.TryEmplace(EdgeKey(ring.corners[i].point, ring.corners[(i + 1) % ring.corners.size()].point), 0).first;
  auto uses = [&](int from, int to) {
    const int* found = edges.Find(EdgeKey(from, to));
    return found ? *found : 0;
  };
  auto unmatched = [&](int from, int to) { return uses(to, from) < uses(from, to); };

  // The ends of unmatched edges, sorted by x for range look-ups, and the rings they are in.
  std::vector<int> loose;
  std::vector<Ring*> open;
  for (Ring& ring : rings)
    for (std::size_t i = 0; i < ring.corners.size(); ++i) {
      const int a = ring.corners[i].point,
                b = ring.corners[(i + 1) % ring.corners.size()].point;
      if (unmatched(a, b)) {
        loose.push_back(a);
        loose.push_back(b);
        if (open.empty() || open.back() != &ring) open.push_back(&ring);
      }
    }
  if (loose.empty()) return;
  std::sort(loose.begin(), loose.end(), [&](int p, int q) {
    return points[static_cast<std::size_t>(p)].x < points[static_cast<std::size_t>(q)].x ||
           (points[static_cast<std::size_t>(p)].x == points[static_cast<std::size_t>(q)].x && p < q);
  });
  loose.erase(std::unique(loose.begin(), loose.end()), loose.end());
  auto byX = [&](int p, double x) { return points[static_cast<std::size_t>(p)].x < x; };

  for (Ring* ring : open) {
    std::vector<Corner> repaired;
    const std::vector<Corner>& corners = ring->corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Corner& a = corners[i];
      const Corner& b = corners[(i + 1) % corners.size()];
      repaired.push_back(a);
      if (!unmatched(a.point, b.point)) continue;
      const Point pa = points[static_cast<std::size_t>(a.point)],
                  pb = points[static_cast<std::size_t>(b.point)], edge = pb - pa;
      const double length2 = Dot(edge, edge);
      std::vector<std::pair<double, int>> inside;
      const double low = std::min(pa.x, pb.x) - tolerance;
      const double high = std::max(pa.x, pb.x) + tolerance;
      for (auto it = std::lower_bound(loose.begin(), loose.end(), low, byX);
           it != loose.end() && points[static_cast<std::size_t>(*it)].x <= high; ++it) {
        if (*it == a.point || *it == b.point) continue;
        const Point p = points[static_cast<std::size_t>(*it)];
        const double t = Dot(p - pa, edge) / length2;
        if (t <= 0 || t >= 1) continue;
        if (Length(pa + edge * t - p) <= tolerance) inside.emplace_back(t, *it);
      }
      std::sort(inside.begin(), inside.end());
      for (const auto& [t, point] : inside) {
        made.push_back(Lerp(*a.vertex, *b.vertex, t));
        repaired.push_back({point, &made.back()});
      }
    }
    ring->corners = std::move(repaired);
  }
}

// Ear clipping: each step cuts off a corner that turns the polygon's way by more than the
// tolerance, one beside a straight run of corners first. Cutting there makes the run's end a
// real corner; cutting elsewhere first can leave the run's corners on one line, with nothing
// left to join them to but triangles without area.
void Triangulate(const Ring& polygon, const std::vector<Point>& points, double tolerance,
                 std::vector<Vertex>& triangles) {
  auto emit = [&](const Corner& c) {
    triangles.push_back(*c.vertex);
    triangles.back().position = points[static_cast<std::size_t>(c.point)];
  };
  auto at = [&](const Corner& c) { return points[static_cast<std::size_t>(c.point)]; };
  if (polygon.corners.size() == 3) {
    for (const Corner& c : polygon.corners) emit(c);
    return;
  }
  std::vector<Corner> ring = polygon.corners;
  std::vector<double> height;
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    height.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Point p = at(ring[(i + n - 1) % n]), c = at(ring[i]), q = at(ring[(i + 1) % n]);
      const double base = Length(q - p);
      height[i] = base > 0 ? Dot(Cross(c - p, q - c), polygon.normal) / base : 0;
    }
    auto turns = [&](std::size_t i) { return height[i % n] > tolerance; };
    std::size_t ear = n;
    for (std::size_t i = 0; i < n && ear == n; ++i)
      if (turns(i) && (!turns(i + n - 1) || !turns(i + 1))) ear = i;
    for (std::size_t i = 0; i < n && ear == n; ++i)
      if (turns(i)) ear = i;
    if (ear == n)
      ear = static_cast<std::size_t>(std::max_element(height.begin(), height.end()) - height.begin());
    emit(ring[(ear + n - 1) % n]);
    emit(ring[ear]);
    emit(ring[(ear + 1) % n]);
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  for (const Corner& c : ring) emit(c);
}

}  // namespace

std::vector<Vertex> CloseSurface(const std::vector<Polygon>& polygons, double tolerance) {
  Welder welder(tolerance, polygons.size());  // a closed triangle mesh has half as many points
  std::vector<Ring> rings = WeldRings(polygons, welder);
  std::deque<Vertex> made;
  RepairTJunctions(rings, welder.points, tolerance, made);
  std::vector<Vertex> triangles;
  std::size_t corners = 0;
  for (const Ring& ring : rings) corners += ring.corners.size();
  triangles.reserve(3 * corners);
  for (const Ring& ring : rings) Triangulate(ring, welder.points, tolerance, triangles);
  return triangles;
}

}  // namespace vanta::csg
