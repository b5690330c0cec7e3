// Polygon against plane.
#include "engine/csg/split.h"

namespace vanta::csg {

namespace {

// Distances within ±tolerance count as On. Front and Back are the bits 1 and 2.
Side SideOf(double distance, double tolerance) {
  return distance < -tolerance ? Side::Back : distance > tolerance ? Side::Front : Side::On;
}

}  // namespace

// The sides of all vertices are ORed together. All On gives On (0), any Front plus any Back gives
// Spanning (3), and On mixed with Front gives Front.
Side Classify(const Plane& plane, const Polygon& polygon, double tolerance) {
  int sides = 0;
  for (const Vertex& v : polygon.vertices)
    sides |= static_cast<int>(SideOf(plane.Distance(v.position), tolerance));
  return static_cast<Side>(sides);
}

void SplitSpanning(const Plane& plane, const Polygon& polygon, double tolerance,
                   std::vector<Polygon>& front, std::vector<Polygon>& back) {
  const std::size_t n = polygon.vertices.size();
  std::vector<double> distance(n);
  std::vector<Side> side(n);
  int sides = 0;
  for (std::size_t i = 0; i < n; ++i) {
    distance[i] = plane.Distance(polygon.vertices[i].position);
    side[i] = SideOf(distance[i], tolerance);
    sides |= static_cast<int>(side[i]);
  }
  // A polygon that does not span goes to back only when it has a Back vertex; a polygon that lies
  // entirely On goes to front.
  if (sides != static_cast<int>(Side::Spanning)) {
    (sides == static_cast<int>(Side::Back) ? back : front).push_back(polygon);
    return;
  }
  Polygon f{{}, polygon.plane}, b{{}, polygon.plane};
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const Vertex& vi = polygon.vertices[i];
    if (side[i] != Side::Back) f.vertices.push_back(vi);
    if (side[i] != Side::Front) b.vertices.push_back(vi);
    // A cut is made only where one end is strictly Front and the other strictly Back; On vertices
    // go into both pieces without a cut. The fraction is t = d_i/(d_i-d_j), so for d_i=2 and
    // d_j=-1, t=2/3 lands at distance 0.
    if ((static_cast<int>(side[i]) | static_cast<int>(side[j])) == static_cast<int>(Side::Spanning)) {
      const Vertex cut = Lerp(vi, polygon.vertices[j], distance[i] / (distance[i] - distance[j]));
      f.vertices.push_back(cut);
      b.vertices.push_back(cut);
    }
  }
  // Pieces with fewer than three vertices are dropped.
  if (f.vertices.size() >= 3) front.push_back(std::move(f));
  if (b.vertices.size() >= 3) back.push_back(std::move(b));
}

}  // namespace vanta::csg
