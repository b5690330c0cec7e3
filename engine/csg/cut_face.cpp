// A face of the other solid cuts by its plane, or, when it lies in the face's plane, by the
// planes standing on its edges: the pieces inside those edges lie on it. After the cuts no
// piece's inside meets the other surface, so one point of a piece tells where all of it is.
#include "engine/csg/cut_face.h"

#include <algorithm>
#include <iterator>

#include "engine/csg/overlap.h"
#include "engine/csg/split.h"

namespace vanta::csg {

namespace {

// A face of the other solid lying in the plane of the face being cut, with the planes on its
// edges (normals pointing out of it).
struct CoplanarCutter {
  const Polygon* face;
  std::vector<Plane> edges;

  explicit CoplanarCutter(const Polygon& cutter) : face(&cutter) {
    const std::size_t n = cutter.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = cutter.vertices[i].position, b = cutter.vertices[(i + 1) % n].position;
      const Point out = Normalised(Cross(b - a, cutter.plane.normal));
      edges.push_back({out, Dot(out, a)});
    }
  }

  bool Holds(const Polygon& piece, double tolerance) const {
    for (const Plane& edge : edges)
      for (const Vertex& v : piece.vertices)
        if (edge.Distance(v.position) > tolerance) return false;
    return true;
  }
};

bool InOnePlane(const Polygon& a, const Polygon& b, double tolerance) {
  return Classify(a.plane, b, tolerance) == Side::On || Classify(b.plane, a, tolerance) == Side::On;
}

void CutByPlane(const Polygon& cutter, double tolerance, std::vector<Polygon>& pieces) {
  std::vector<Polygon> cut;
  for (Polygon& piece : pieces) {
    if (Classify(cutter.plane, piece, tolerance) == Side::Spanning && Meet(piece, cutter, tolerance))
      SplitSpanning(cutter.plane, piece, tolerance, cut, cut);
    else
      cut.push_back(std::move(piece));
  }
  pieces = std::move(cut);
}

void CutByEdges(const CoplanarCutter& cutter, double tolerance, std::vector<Polygon>& pieces) {
  std::vector<Polygon> cut;
  for (Polygon& piece : pieces) {
    if (!Meet(piece, *cutter.face, tolerance)) {
      cut.push_back(std::move(piece));
      continue;
    }
    std::vector<Polygon> within{std::move(piece)};
    for (const Plane& edge : cutter.edges) {
      std::vector<Polygon> further;
      for (const Polygon& part : within) SplitSpanning(edge, part, tolerance, cut, further);
      within = std::move(further);
    }
    std::move(within.begin(), within.end(), std::back_inserter(cut));
  }
  pieces = std::move(cut);
}

Point Centre(const Polygon& polygon) {
  Point sum;
  for (const Vertex& v : polygon.vertices) sum = sum + v.position;
  return sum * (1.0 / double(polygon.vertices.size()));
}

}  // namespace

void CutFace(const Polygon& face, const std::vector<int>& meeting, const Solid& other,
             double tolerance, std::vector<Piece>& pieces) {
  std::vector<Polygon> parts{face};
  std::vector<CoplanarCutter> coplanar;
  for (int index : meeting) {
    const Polygon& cutter = other.Faces()[static_cast<std::size_t>(index)];
    if (InOnePlane(face, cutter, tolerance)) {
      coplanar.emplace_back(cutter);
      CutByEdges(coplanar.back(), tolerance, parts);
    } else {
      CutByPlane(cutter, tolerance, parts);
    }
  }

  const std::size_t first = pieces.size();
  for (Polygon& part : parts) {
    const auto on = std::find_if(coplanar.begin(), coplanar.end(), [&](const CoplanarCutter& c) {
      return c.Holds(part, tolerance);
    });
    Place place;
    if (on != coplanar.end())
      place = Dot(on->face->plane.normal, face.plane.normal) > 0 ? Place::OnSameFacing
                                                                 : Place::OnOppositeFacing;
    else
      place = other.Contains(Centre(part)) ? Place::Inside : Place::Outside;
    pieces.push_back({std::move(part), place});
  }
  const bool onePlace = std::all_of(pieces.begin() + static_cast<std::ptrdiff_t>(first), pieces.end(),
                                    [&](const Piece& p) { return p.place == pieces[first].place; });
  if (onePlace && pieces.size() - first > 1) {
    const Place place = pieces[first].place;
    pieces.resize(first);
    pieces.push_back({face, place});
  }
}

}  // namespace vanta::csg
