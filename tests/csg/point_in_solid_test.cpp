// Point in solid, the question that places every piece of a set operation, asked where a
// plain count of ray crossings goes wrong: the ray leaves or enters the solid exactly through
// a vertex, an edge, or the diagonal that splits a face into two triangles, where it touches
// several faces at one point.
#include <gtest/gtest.h>

#include "engine/csg/solid.h"

namespace vanta::csg {
namespace {

// The cube [-1, 1]^3 as twelve triangles, counter-clockwise seen from outside.
std::vector<Polygon> Cube() {
  std::vector<Polygon> faces;
  for (int axis = 0; axis < 3; ++axis)
    for (double side : {-1.0, 1.0}) {
      // Corners of the face in order around its normal (axis, side).
      auto corner = [&](double s, double t) {
        double c[3];
        c[axis] = side;
        c[(axis + 1) % 3] = s;
        c[(axis + 2) % 3] = t * side;
        Vertex v;
        v.position = {c[0], c[1], c[2]};
        return v;
      };
      const Vertex quad[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
      for (int half = 0; half < 2; ++half) {
        Polygon triangle;
        triangle.vertices = {quad[0], quad[1 + half], quad[2 + half]};
        EXPECT_TRUE(FitPlane(triangle));
        faces.push_back(std::move(triangle));
      }
    }
  return faces;
}

TEST(PointInSolid, RaysThroughVerticesEdgesAndDiagonals) {
  const Solid cube(Cube(), 1e-6);
  const Point first = Solid::RayDirections()[0];
  struct Case {
    const char* name;
    Point through;  // a point of the surface the first ray passes through
    double back;    // how far before it the query point lies
    bool inside;
  };
  const Case cases[] = {
      {"entering through a vertex", {-1, -1, -1}, 0.5, false},
      {"leaving through a vertex", {1, 1, 1}, 0.5, true},
      {"entering through an edge", {-1, -1, 0}, 0.5, false},
      {"leaving through an edge", {1, 1, 0}, 0.5, true},
      {"entering through a face's diagonal", {0, 0, -1}, 0.5, false},
      {"leaving through a face's diagonal", {0, 0, 1}, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cube.Contains(c.through - first * c.back), c.inside);
  }
}

}  // namespace
}  // namespace vanta::csg
