// The CSG commands on the built-in shapes, read back through the vertex-data commands: results
// are closed (after welding equal positions, every edge runs once each way) and enclose the
// volume the set operation gives, by the divergence theorem. The cases are the ones that break
// naive solid cutting: faces two solids share, solids that only touch, thin slivers, vertices
// and edges lying in the cutting planes.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/object3d/mesh.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

using CsgTest = ObjectTest;

using Position = std::tuple<float, float, float>;

struct Surface {
  double volume = 0;
  int triangles = 0;
  int unpairedEdges = 0;   // directed edges whose reverse is missing, or doubled
  int collapsed = 0;       // triangles naming one place twice
  int turnedNormals = 0;   // vertex normals facing away from their triangle's face
};

// The corners of a triangle strip as a list: every second triangle turned round, triangles
// that name one vertex twice (the joins between rows) left out.
std::vector<int> StripAsList(const std::vector<int>& strip) {
  std::vector<int> list;
  for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
    const int a = strip[i + (i & 1)], b = strip[i + 1 - (i & 1)], c = strip[i + 2];
    if (a != b && b != c && c != a) list.insert(list.end(), {a, b, c});
  }
  return list;
}

// Volume and closedness of limb 0 of object `id`, in object space.
Surface Measure(int id) {
  MeshReading r = ReadLimb(id);
  if (RootMesh(id).primitiveType == int(gpu::PrimitiveType::TriangleStrip))
    r.indices = StripAsList(r.indices);
  std::map<Position, int> places;
  std::vector<int> place;
  for (const VertexRow& v : r.vertices)
    place.push_back(places.try_emplace({v.x, v.y, v.z}, int(places.size())).first->second);
  std::map<std::pair<int, int>, int> edges;
  Surface s;
  for (std::size_t t = 0; t + 2 < r.indices.size(); t += 3) {
    const VertexRow* v[3];
    int p[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = &r.vertices.at(std::size_t(r.indices[t + std::size_t(k)]));
      p[k] = place[std::size_t(r.indices[t + std::size_t(k)])];
    }
    ++s.triangles;
    if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0]) ++s.collapsed;
    const float ex = v[1]->x - v[0]->x, ey = v[1]->y - v[0]->y, ez = v[1]->z - v[0]->z,
                fx = v[2]->x - v[0]->x, fy = v[2]->y - v[0]->y, fz = v[2]->z - v[0]->z;
    const float gx = ey * fz - ez * fy, gy = ez * fx - ex * fz, gz = ex * fy - ey * fx;
    for (const VertexRow* row : v)
      if (row->nx * gx + row->ny * gy + row->nz * gz < 0) ++s.turnedNormals;
    for (int k = 0; k < 3; ++k) ++edges[{p[k], p[(k + 1) % 3]}];
    // Divergence theorem: each triangle adds the signed volume of its tetrahedron with the origin.
    const double ax = v[0]->x, ay = v[0]->y, az = v[0]->z, bx = v[1]->x, by = v[1]->y,
                 bz = v[1]->z, cx = v[2]->x, cy = v[2]->y, cz = v[2]->z;
    s.volume += (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6;
  }
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    if (count != 1 || reverse == edges.end() || reverse->second != 1) ++s.unpairedEdges;
  }
  return s;
}

void ExpectClosedWithVolume(int id, double volume) {
  const Surface s = Measure(id);
  EXPECT_GT(s.triangles, 0);
  EXPECT_EQ(s.unpairedEdges, 0);
  EXPECT_EQ(s.collapsed, 0);
  EXPECT_EQ(s.turnedNormals, 0);
  EXPECT_NEAR(s.volume, volume, std::abs(volume) * 1e-3);
}

TEST_F(CsgTest, BuiltInShapesAreClosedAndMeasured) {
  MakeObjectBox(1, 2, 3, 4);
  ExpectClosedWithVolume(1, 24);
}

struct BoxCase {
  const char* name;
  float x, y, z;    // where box B (2 × 2 × 2, like A, at the origin) stands
  float turnY;      // B turned about y (degrees): the same box with other diagonals
  double unionVolume, differenceVolume;
};

TEST_F(CsgTest, BoxesUnionAndSubtraction) {
  const BoxCase cases[] = {
      {"offset on every axis", 1, 0.5f, 0.25f, 0, 8 + 8 - 2.625, 8 - 2.625},
      {"sharing four faces' planes", 1, 0, 0, 0, 12, 4},
      {"touching face to face", 2, 0, 0, 0, 16, 8},
      {"apart", 5, 0, 0, 0, 16, 8},
      {"a thin sliver apart", 1e-3f, 0, 0, 0, 8.004, 0.004},
      {"coplanar with other diagonals", 1, 0, 0, 90, 12, 4},
      {"the same box", 0, 0, 0, 0, 8, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool subtract : {false, true}) {
      SCOPED_TRACE(subtract ? "subtraction" : "union");
      const double volume = subtract ? c.differenceVolume : c.unionVolume;
      MakeObjectBox(1, 2, 2, 2);
      MakeObjectBox(2, 2, 2, 2);
      PositionObject(2, c.x, c.y, c.z);
      YRotateObject(2, c.turnY);
      EXPECT_EQ((subtract ? CsgSubtractObject : CsgUnionObject)(1, 2), 1);
      EXPECT_EQ(Error(), 0);
      if (volume > 0)
        ExpectClosedWithVolume(1, volume);
      else
        EXPECT_EQ(Measure(1).triangles, 0);
      DeleteObject(1);
      DeleteObject(2);
    }
  }
}

// The sphere is symmetric about x = 0, y = 0 and z = 0 (an even number of segments and rings),
// so the boxes below take known fractions of its own volume. Their faces pass through its poles,
// its equator and two of its meridians, and touch it at single vertices: vertices and edges lying
// in the cutting planes.
TEST_F(CsgTest, SphereMinusBoxes) {
  struct Case {
    const char* name;
    float x, y, z, width, height, depth;
    double fraction, less;  // the sphere's volume × fraction − less is left
  };
  const Case cases[] = {
      {"half", 2, 0, 0, 4, 4, 4, 0.5, 0},
      {"octant", 2, 2, 2, 4, 4, 4, 7.0 / 8, 0},
      {"a cavity", 0.1f, 0.2f, 0.3f, 1, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeObjectSphere(1, 4, 16, 24);
    const double sphere = Measure(1).volume;
    MakeObjectBox(2, c.width, c.height, c.depth);
    PositionObject(2, c.x, c.y, c.z);
    EXPECT_EQ(CsgSubtractObject(1, 2), 1);
    ExpectClosedWithVolume(1, sphere * c.fraction - c.less);
    DeleteObject(1);
    DeleteObject(2);
  }
}

// An off-centre cut: the two sides, each made by its own subtraction, add up to the sphere.
TEST_F(CsgTest, SphereSidesOfAnOffCentreCutAddUp) {
  MakeObjectSphere(1, 4, 16, 24);
  const double sphere = Measure(1).volume;
  MakeObjectSphere(3, 4, 16, 24);
  MakeObjectBox(2, 4, 5, 5);
  PositionObject(2, 2.3f, 0.1f, 0.2f);  // keeps x < 0.3
  CsgSubtractObject(1, 2);
  PositionObject(2, -1.7f, 0.1f, 0.2f);  // keeps x > 0.3
  CsgSubtractObject(3, 2);
  const Surface left = Measure(1), right = Measure(3);
  EXPECT_EQ(left.unpairedEdges + right.unpairedEdges, 0);
  EXPECT_GT(left.volume, sphere * 0.5);
  EXPECT_NEAR(left.volume + right.volume, sphere, sphere * 1e-3);
}

// Two spheres: every face near the meeting curve is cut by several of the other's faces, and
// the faces away from it are placed a whole region at a time. For any two solids
// |A ∪ B| − |A − B| = |B|; a sphere inside the other leaves a cavity.
TEST_F(CsgTest, SpheresOverlappingAndNested) {
  struct Case {
    const char* name;
    float x, y, z;  // where the smaller sphere stands
    bool nested;
  };
  const Case cases[] = {{"overlapping", 1.1f, 0.7f, 0.4f, false}, {"nested", 0.1f, 0.2f, 0.3f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeObjectSphere(1, 4, 16, 24);
    MakeObjectSphere(3, 4, 16, 24);
    const double big = Measure(1).volume;
    MakeObjectSphere(2, 2.5f, 12, 16);
    const double small = Measure(2).volume;
    PositionObject(2, c.x, c.y, c.z);
    EXPECT_EQ(CsgUnionObject(1, 2), 1);
    EXPECT_EQ(CsgSubtractObject(3, 2), 1);
    const double united = Measure(1).volume;
    ExpectClosedWithVolume(1, c.nested ? big : united);
    ExpectClosedWithVolume(3, united - small);
    if (!c.nested) {
      EXPECT_GT(united, big + small * 0.05);
    }
    for (int id : {1, 2, 3}) DeleteObject(id);
  }
}

// Clip keeps A's surface outside B and leaves the cut open; its normals and texture coordinates
// are the sphere's own.
TEST_F(CsgTest, ClipLeavesTheCutOpen) {
  MakeObjectSphere(1, 4, 16, 24);
  MakeObjectBox(2, 4, 5, 5);
  PositionObject(2, 2, 0, 0);
  EXPECT_EQ(CsgClipObject(1, 2), 1);
  const MeshReading r = ReadLimb(1);
  ASSERT_FALSE(r.vertices.empty());
  for (const VertexRow& v : r.vertices) {
    EXPECT_LE(v.x, 1e-5f);
    EXPECT_NEAR(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1, 1e-3);
    EXPECT_GE(v.u, 0);
    EXPECT_LE(v.u, 1);
  }
  EXPECT_GT(Measure(1).unpairedEdges, 0);
}

TEST_F(CsgTest, CarveDropsTrianglesInsideTheOtherBox) {
  MakeObjectBox(1, 2, 2, 2);
  MakeObjectBox(2, 1, 3, 3);
  PositionObject(2, 1, 0, 0);  // holds the face at x = 1 only
  EXPECT_EQ(CsgCarveObject(1, 2), 1);
  const MeshReading r = ReadLimb(1);
  EXPECT_EQ(r.indices.size(), 30u);
  for (std::size_t t = 0; t + 2 < r.indices.size(); t += 3) {
    float lowest = 1;
    for (std::size_t k = 0; k < 3; ++k)
      lowest = std::min(lowest, r.vertices.at(std::size_t(r.indices[t + k])).x);
    EXPECT_LT(lowest, 1);  // no triangle of the face at x = 1 is left
  }
}

// The mesh forms work on the mesh open for vertex data, both meshes where they are stored.
TEST_F(CsgTest, MeshFormsUseTheOpenMeshAsStored) {
  MakeObjectBox(2, 2, 2, 2);
  PositionObject(2, 50, 0, 0);  // ignored: the table mesh is used as stored
  StoreTableMesh(5, object3d::CopyMesh(RootMesh(2)));
  MakeObjectBox(1, 2, 2, 4);
  LockVertexDataForLimb(1, 0);
  CsgSubtractMesh(5);
  UnlockVertexData();
  ExpectClosedWithVolume(1, 8);

  CsgUnionMesh(22000001);
  EXPECT_EQ(Error(), 7001);
  CsgUnionMesh(6);
  EXPECT_EQ(Error(), 7003);
  EXPECT_EQ(CsgUnionObject(1, 9), 0);
  EXPECT_EQ(Error(), 7008);
}

}  // namespace
}  // namespace vanta::test
