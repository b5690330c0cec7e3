// Segment tests against objects' triangles: distances computed here from the boxes' faces, a
// double-precision ray test over the triangles read back through the vertex-data commands for a
// turned and scaled sphere, the result list, strips becoming lists, limbs and instances.
#include <random>

#include "engine/core/core_state.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/shapes/builders.h"
#include "tests/collision/collision_fixture.h"

namespace vanta::test {
namespace {

constexpr float Tolerance = 1e-4f;

using IntersectTest = CollisionTest;

struct D3 {
  double x, y, z;
};
D3 Sub(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 Cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The fraction along s -> e where it meets the triangle, or -1.
double MeetsAt(D3 s, D3 e, D3 a, D3 b, D3 c) {
  const D3 d = Sub(e, s), e1 = Sub(b, a), e2 = Sub(c, a), p = Cross(d, e2);
  const double det = Dot(e1, p);
  if (std::fabs(det) < 1e-12) return -1;
  const D3 t = Sub(s, a), q = Cross(t, e1);
  const double u = Dot(t, p) / det, v = Dot(d, q) / det, f = Dot(e2, q) / det;
  return u >= 0 && v >= 0 && u + v <= 1 && f > 0 ? f : -1;
}

TEST_F(IntersectTest, DistancesToABoxsFacesAlongSegments) {
  MakeObjectBox(1, 2, 2, 2);  // scaled to 4 x 4 x 4 at (5, 0, 0): faces at x = 3 and 7
  ScaleObject(1, 200, 200, 200);
  PositionObject(1, 5, 0, 0);
  struct Case {
    maths::Vector3 s, e;
    float distance;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3},         // through the near face
      {{0, 0, 0}, {2, 0, 0}, 0},          // stops short
      {{0, 0, 0}, {3, 0, 0}, 3},          // ends on the face
      {{5, 0, 0}, {10, 0, 0}, 2},         // starts inside: the far face
      {{3, 0, 0}, {10, 0, 0}, 4},         // starts on a face: the far one
      {{0, 2, 0}, {10, 2, 0}, 3},         // grazes the top edge of the near face
      {{0, 2.001f, 0}, {10, 2.001f, 0}, 0},  // passes just above
      {{5, 9, 0}, {5, -9, 0}, 7},         // down through the top
      {{1, 1, 1}, {1, 1, 1}, 0},          // no segment at all
  };
  for (const Case& c : cases)
    EXPECT_NEAR(IntersectObject(1, c.s.x, c.s.y, c.s.z, c.e.x, c.e.y, c.e.z), c.distance,
                Tolerance)
        << c.s.x << "," << c.s.y << " -> " << c.e.x << "," << c.e.y;
  // Turned 45 degrees about y, the 4 x 4 box shows an edge 2 sqrt(2) from its centre.
  YRotateObject(1, 45);
  EXPECT_NEAR(IntersectObject(1, -10, 0, 0, 10, 0, 0), 15 - 2 * std::sqrt(2.0f), Tolerance);
  EXPECT_EQ(Error(), 0);
}

TEST_F(IntersectTest, AHitFillsTheResultList) {
  MakeObjectBox(1, 2, 2, 2);
  PositionObject(1, 0, 0, 4);
  ASSERT_NEAR(IntersectObject(1, 0.25f, 0.5f, 0, 0.25f, 0.5f, 10), 3, Tolerance);
  const CoreData& d = *GetCoreData();
  ASSERT_EQ(d.ResultListCount, 9);
  const ResultListEntry* e = d.ResultListEntries;
  EXPECT_STREQ(e[0].text, "0,-1");
  EXPECT_STREQ(e[5].text, "0.250000,0.500000,3.000000");
  // The three vertices lie on the front face z = -1 (in the mesh's space).
  const MeshReading mesh = ReadLimb(1);
  for (int i = 0; i < 3; ++i) {
    const int v = e[1].values[i];
    EXPECT_EQ(e[2 + i].floats[2], -1);
    EXPECT_EQ(mesh.vertices.at(static_cast<std::size_t>(v)).z, -1);
  }
  EXPECT_STREQ(e[8].text, "0.000000,0.000000,0.000000");
}

TEST_F(IntersectTest, ATurnedScaledSphereMatchesEveryTriangleTestedInDoublePrecision) {
  MakeObjectSphere(1, 3);
  ASSERT_EQ(RootMesh(1).indexCount, 312);
  ScaleObject(1, 150, 80, 120);
  RotateObject(1, 20, 35, -10);
  PositionObject(1, 1, -2, 3);
  EXPECT_GT(IntersectObject(1, 1, -2, -20, 1, -2, 3), 0);  // converts the strip
  // The strip became a list that keeps its winding: 3 x (312 - 2) indices.
  EXPECT_EQ(RootMesh(1).primitiveType, 4);
  const MeshReading mesh = ReadLimb(1);
  ASSERT_EQ(mesh.indices.size(), 930u);

  const maths::Matrix world = object3d::ObjectAt(1)->worldMatrix;
  std::vector<D3> points;
  for (const VertexRow& v : mesh.vertices) {
    const maths::Vector3 p = maths::TransformCoord({v.x, v.y, v.z}, world);
    points.push_back({p.x, p.y, p.z});
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-6, 6), near(-2, 2);
  int hits = 0;
  for (int n = 0; n < 200; ++n) {
    const maths::Vector3 s{coordinate(random), coordinate(random), coordinate(random)};
    const maths::Vector3 e{1 + near(random), -2 + near(random), 3 + near(random)};
    double nearest = -1;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const double f = MeetsAt({s.x, s.y, s.z}, {e.x, e.y, e.z},
                               points[static_cast<std::size_t>(mesh.indices[i])],
                               points[static_cast<std::size_t>(mesh.indices[i + 1])],
                               points[static_cast<std::size_t>(mesh.indices[i + 2])]);
      if (f > 0 && (nearest < 0 || f < nearest)) nearest = f;
    }
    const double length = maths::Length(e - s);
    const double want = nearest > 0 && nearest <= 1 ? nearest * length : 0;
    hits += want > 0;
    EXPECT_NEAR(IntersectObject(1, s.x, s.y, s.z, e.x, e.y, e.z), want, 1e-3) << n;
  }
  EXPECT_GT(hits, 100);
}

TEST_F(IntersectTest, LimbsAndInstancesAreTestedWhereTheyAre) {
  StoreTableMesh(9, object3d::MakeBoxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
  MakeObjectBox(1, 1, 1, 1);
  AddLimb(1, 1, 9);
  OffsetLimb(1, 1, 0, 0, 5);
  PositionObject(1, 10, 0, 0);
  // Along z through x = 10 the root's box comes first, beside it only the limb.
  EXPECT_NEAR(IntersectObject(1, 10, 0, -10, 10, 0, 10), 9.5f, Tolerance);
  EXPECT_EQ(GetCoreData()->ResultListEntries[0].values[0], 0);
  RotateLimb(1, 1, 0, 45, 0);
  EXPECT_NEAR(IntersectObject(1, 0, 0, 5, 20, 0, 5), 10 - std::sqrt(0.5f), Tolerance);
  EXPECT_EQ(GetCoreData()->ResultListEntries[0].values[0], 1);

  InstanceObject(2, 1);
  PositionObject(2, -10, 0, 0);
  EXPECT_NEAR(IntersectObject(2, -20, 0, 5, 0, 0, 5), 10 - std::sqrt(0.5f), Tolerance);
  HideLimb(2, 1);
  EXPECT_EQ(IntersectObject(2, -20, 0, 5, 0, 0, 5), 0);
  EXPECT_EQ(IntersectObject(3, 0, 0, 0, 1, 1, 1), 0);
  EXPECT_EQ(Error(), 7008);
}

TEST_F(IntersectTest, AGluedObjectIsTestedWhereItsTargetNowIs) {
  MakeObjectBox(1, 1, 1, 1);
  MakeObjectBox(2, 2, 2, 2);
  GlueObjectToLimb(2, 1, 0, 0);
  PositionObject(1, 0, 0, 20);  // object 2 follows at its next update
  EXPECT_NEAR(IntersectObject(2, 0, 0, 0, 0, 0, 30), 19, Tolerance);
}

}  // namespace
}  // namespace vanta::test
