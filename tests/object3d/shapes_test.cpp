// The built-in shapes read back through the vertex-data commands: counts, drawing, and every
// vertex's position, normal and texture coordinates against the layout tables each shape is
// known by.
#include <cmath>

#include "engine/object3d/records.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

using ShapesTest = ObjectTest;
using object3d::Mesh;

constexpr float Tolerance = 1e-5f;

void ExpectVertex(const VertexRow& actual, const VertexRow& expected, int index) {
  SCOPED_TRACE(::testing::Message() << "vertex " << index);
  EXPECT_NEAR(actual.x, expected.x, Tolerance);
  EXPECT_NEAR(actual.y, expected.y, Tolerance);
  EXPECT_NEAR(actual.z, expected.z, Tolerance);
  EXPECT_NEAR(actual.nx, expected.nx, Tolerance);
  EXPECT_NEAR(actual.ny, expected.ny, Tolerance);
  EXPECT_NEAR(actual.nz, expected.nz, Tolerance);
  EXPECT_NEAR(actual.u, expected.u, Tolerance);
  EXPECT_NEAR(actual.v, expected.v, Tolerance);
}

void ExpectVertices(const MeshReading& r, const std::vector<VertexRow>& expected) {
  ASSERT_EQ(r.vertices.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ExpectVertex(r.vertices[i], expected[i], static_cast<int>(i));
}

TEST_F(ShapesTest, EachShapeHasItsCountsFormatAndDrawing) {
  struct Case {
    const char* name;
    void (*make)(int id);
    int vertices, indices;
    gpu::PrimitiveType type;
    int drawPrimitives;
    std::uint32_t fvf;
  };
  constexpr auto list = gpu::PrimitiveType::TriangleList;
  constexpr auto strip = gpu::PrimitiveType::TriangleStrip;
  const Case cases[] = {
      {"sphere", [](int id) { MakeObjectSphere(id, 10); }, 169, 312, strip, 310, 274},
      {"sphere 1 x 1", [](int id) { MakeObjectSphere(id, 10, 1, 1); }, 4, 4, strip, 2, 274},
      {"sphere 3 x 5", [](int id) { MakeObjectSphere(id, 10, 3, 5); }, 24, 36, strip, 34, 274},
      {"box", [](int id) { MakeObjectBox(id, 1, 2, 3); }, 24, 36, list, 12, 274},
      {"plane", [](int id) { MakeObjectPlane(id, 4, 2); }, 6, 0, list, 2, 274},
      {"unrotated plane", [](int id) { MakeObjectPlaneUnrotated(id, 4, 2); }, 6, 0, list, 2, 274},
      {"triangle", [](int id) { MakeObjectTriangle(id, 0, 0, 0, 1, 0, 0, 1, 1, 0); }, 3, 0, list, 1,
       274},
      {"pyramid", [](int id) { MakeObjectPyramid(id, 2); }, 24, 36, list, 12, 338},
      {"cylinder", [](int id) { MakeObjectCylinder(id, 2); }, 62, 0, strip, 60, 274},
      {"cone", [](int id) { MakeObjectCone(id, 2); }, 23, 33, list, 11, 274},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(id);
    ASSERT_EQ(Error(), 0);
    ASSERT_EQ(ObjectExist(id), 1);
    EXPECT_EQ(ObjectLimbCount(id), 1);
    LockVertexDataForLimb(id, 0);
    EXPECT_EQ(VertexDataVertexCount(), c.vertices);
    EXPECT_EQ(VertexDataIndexCount(), c.indices);
    UnlockVertexData();
    const Mesh& mesh = RootMesh(id);
    EXPECT_EQ(mesh.primitiveType, static_cast<int>(c.type));
    EXPECT_EQ(mesh.drawVertexCount, c.vertices);
    EXPECT_EQ(mesh.drawPrimitiveCount, c.drawPrimitives);
    EXPECT_EQ(mesh.vertexFormat, c.fvf);
    ++id;
  }
}

TEST_F(ShapesTest, RootLimbsAreNamedAfterTheirShape) {
  MakeObjectSphere(1, 1);
  MakeObjectBox(2, 1, 1, 1);
  MakeObjectCone(3, 1);
  char* name = LimbName(nullptr, 1, 0);
  EXPECT_STREQ(name, "sphere");
  name = LimbName(name, 2, 0);
  EXPECT_STREQ(name, "box");
  name = LimbName(name, 3, 0);
  EXPECT_STREQ(name, "cone");
  core::Free(name);
}

// Box from (x0, y0, z0) = (-1, -2, -3) to (x1, y1, z1) = (1, 2, 3), face by face.
TEST_F(ShapesTest, BoxFacesFollowTheFaceTable) {
  MakeObjectBox(1, 2, 4, 6);
  const float x0 = -1, x1 = 1, y0 = -2, y1 = 2, z0 = -3, z1 = 3;
  const std::vector<VertexRow> expected = {
      {x0, y1, z0, 0, 0, -1, 0, 0}, {x1, y1, z0, 0, 0, -1, 1, 0}, {x1, y0, z0, 0, 0, -1, 1, 1},
      {x0, y0, z0, 0, 0, -1, 0, 1}, {x0, y1, z1, 0, 0, 1, 1, 0},  {x0, y0, z1, 0, 0, 1, 1, 1},
      {x1, y0, z1, 0, 0, 1, 0, 1},  {x1, y1, z1, 0, 0, 1, 0, 0},  {x0, y1, z1, 0, 1, 0, 0, 0},
      {x1, y1, z1, 0, 1, 0, 1, 0},  {x1, y1, z0, 0, 1, 0, 1, 1},  {x0, y1, z0, 0, 1, 0, 0, 1},
      {x0, y0, z1, 0, -1, 0, 0, 1}, {x0, y0, z0, 0, -1, 0, 0, 0}, {x1, y0, z0, 0, -1, 0, 1, 0},
      {x1, y0, z1, 0, -1, 0, 1, 1}, {x1, y1, z0, 1, 0, 0, 0, 0},  {x1, y1, z1, 1, 0, 0, 1, 0},
      {x1, y0, z1, 1, 0, 0, 1, 1},  {x1, y0, z0, 1, 0, 0, 0, 1},  {x0, y1, z0, -1, 0, 0, 1, 0},
      {x0, y0, z0, -1, 0, 0, 1, 1}, {x0, y0, z1, -1, 0, 0, 0, 1}, {x0, y1, z1, -1, 0, 0, 0, 0},
  };
  const MeshReading r = ReadLimb(1);
  ExpectVertices(r, expected);
  std::vector<int> indices;
  for (int f = 0; f < 6; ++f)
    for (int i : {4 * f, 4 * f + 1, 4 * f + 2, 4 * f + 2, 4 * f + 3, 4 * f}) indices.push_back(i);
  EXPECT_EQ(r.indices, indices);
}

TEST_F(ShapesTest, PyramidIsTheBoxWithTheTopCornersAtTheApexInWhite) {
  MakeObjectPyramid(1, 4);  // half size 2
  MakeObjectBox(2, 4, 4, 4);
  const MeshReading pyramid = ReadLimb(1), box = ReadLimb(2);
  ASSERT_EQ(pyramid.vertices.size(), 24u);
  for (std::size_t i = 0; i < 24; ++i) {
    VertexRow expected = box.vertices[i];
    if (expected.y == 2) expected.x = expected.z = 0;  // the apex (0, s, 0)
    ExpectVertex(pyramid.vertices[i], expected, static_cast<int>(i));
    EXPECT_EQ(pyramid.diffuse[i], 0xFFFFFFFFu);
  }
  for (int v = 8; v < 12; ++v) {  // the top face collapses to the apex
    EXPECT_EQ(pyramid.vertices[v].x, 0);
    EXPECT_EQ(pyramid.vertices[v].y, 2);
    EXPECT_EQ(pyramid.vertices[v].z, 0);
  }
  EXPECT_EQ(pyramid.indices, box.indices);
  EXPECT_EQ(box.diffuse[0], 0u);  // the box's format has no colour to read
}

TEST_F(ShapesTest, PlanesFollowTheirVertexTables) {
  // Half sizes a = 2, b = 1.
  MakeObjectPlane(1, 4, 2);
  ExpectVertices(ReadLimb(1), {{-2, 1, 0, 0, 0, 1, 1, 0},
                               {2, 1, 0, 0, 0, 1, 0, 0},
                               {-2, -1, 0, 0, 0, 1, 1, 1},
                               {2, 1, 0, 0, 0, 1, 0, 0},
                               {2, -1, 0, 0, 0, 1, 0, 1},
                               {-2, -1, 0, 0, 0, 1, 1, 1}});
  EXPECT_EQ(ObjectAngleY(1), 180);  // turned after the set-up
  MakeObjectPlaneUnrotated(2, 4, 2);
  ExpectVertices(ReadLimb(2), {{-2, 1, 0, 0, 0, -1, 0, 0},
                               {2, 1, 0, 0, 0, -1, 1, 0},
                               {2, -1, 0, 0, 0, -1, 1, 1},
                               {2, -1, 0, 0, 0, -1, 1, 1},
                               {-2, -1, 0, 0, 0, -1, 0, 1},
                               {-2, 1, 0, 0, 0, -1, 0, 0}});
  EXPECT_EQ(ObjectAngleY(2), 0);
}

TEST_F(ShapesTest, TriangleTakesItsThreePoints) {
  MakeObjectTriangle(1, 1, 2, 3, 4, 5, 6, 7, 8, 9);
  ExpectVertices(ReadLimb(1),
                 {{1, 2, 3, 0, 0, -1, 0, 0}, {4, 5, 6, 0, 0, -1, 1, 0}, {7, 8, 9, 0, 0, -1, 1, 1}});
}

TEST_F(ShapesTest, SphereRunsRingAfterRingAsOneStrip) {
  const int rings = 4, segments = 6;
  const float radius = 5;
  MakeObjectSphere(1, 2 * radius, rings, segments);
  const MeshReading r = ReadLimb(1);
  ASSERT_EQ(r.vertices.size(), static_cast<std::size_t>((rings + 1) * (segments + 1)));
  int k = 0;
  for (int i = 0; i <= rings; ++i) {
    const float phi = static_cast<float>(i) * (3.1415927f / rings);
    for (int j = 0; j <= segments; ++j, ++k) {
      const float theta = static_cast<float>(j) * (6.2831855f / segments);
      const float x = std::sin(theta) * std::sin(phi), y = std::cos(phi),
                  z = std::cos(theta) * std::sin(phi);
      ExpectVertex(r.vertices[k],
                   {x * radius, y * radius, z * radius, x, y, z,
                    1.0f - static_cast<float>(j) / segments, static_cast<float>(i) / rings},
                   k);
    }
  }
  // Each vertex of rings 0 ... rings - 1 pairs with the one below it.
  std::vector<int> indices;
  for (int b = 0; b < rings * (segments + 1); ++b) {
    indices.push_back(b);
    indices.push_back(b + segments + 1);
  }
  EXPECT_EQ(r.indices, indices);
  // The poles and a point on the equator.
  ExpectVertex(r.vertices[0], {0, 5, 0, 0, 1, 0, 1, 0}, 0);
  ExpectVertex(r.vertices[2 * 7 + 3], {0, 0, -5, 0, 0, -1, 0.5f, 0.5f}, 2 * 7 + 3);
  EXPECT_NEAR(r.vertices.back().y, -5, Tolerance);
}

TEST_F(ShapesTest, CylinderIsAnOpenTubeWhoseSeamRepeatsTheFirstPairWithUZero) {
  MakeObjectCylinder(1, 4);  // r = 2, as tall as wide
  const MeshReading r = ReadLimb(1);
  ASSERT_EQ(r.vertices.size(), 62u);
  for (int i = 0; i <= 30; ++i) {
    const float angle = static_cast<float>(i) * 0.20943952f;
    const float x = std::sin(angle), z = std::cos(angle);
    const float u = 1.0f - static_cast<float>(i) * 0.033333335f;
    ExpectVertex(r.vertices[2 * i], {2 * x, 2, 2 * z, x, 0, z, u, 0}, 2 * i);
    ExpectVertex(r.vertices[2 * i + 1], {2 * x, -2, 2 * z, x, 0, z, u, 1}, 2 * i + 1);
  }
  EXPECT_NEAR(r.vertices[60].x, r.vertices[0].x, Tolerance);
  EXPECT_NEAR(r.vertices[60].z, r.vertices[0].z, Tolerance);
  EXPECT_EQ(r.vertices[0].u, 1);
  EXPECT_NEAR(r.vertices[60].u, 0, Tolerance);
  EXPECT_TRUE(r.indices.empty());
}

TEST_F(ShapesTest, ConePairsApexAndBaseVerticesAndClosesOnTheLastBaseVertex) {
  MakeObjectCone(1, 4);  // half height 2, base radius 2
  const MeshReading r = ReadLimb(1);
  ASSERT_EQ(r.vertices.size(), 23u);
  const float ny = (90.0f - std::atan(2.0f) * 57.2957763671875f) / 90.0f;
  for (int i = 0; i <= 11; ++i) {
    const float angle = static_cast<float>(i) * 0.5711987f;
    const float x = 2 * std::sin(angle), z = 2 * std::cos(angle);
    const float length = std::sqrt(x * x + ny * ny + z * z);
    const VertexRow normal{0, 0, 0, x / length, ny / length, z / length, 0, 0};
    const float u = i < 11 ? 1.0f - static_cast<float>(i) * 0.09090909f : 0.0f;
    const int base = i < 11 ? 2 * i + 1 : 22;
    ExpectVertex(r.vertices[base], {x, -2, z, normal.nx, normal.ny, normal.nz, u, 1}, base);
    if (i < 11)
      ExpectVertex(r.vertices[2 * i], {0, 2, 0, normal.nx, normal.ny, normal.nz, u, 0}, 2 * i);
  }
  std::vector<int> indices;
  for (int i = 0; i < 10; ++i)
    for (int v : {2 * i, 2 * i + 1, 2 * i + 3}) indices.push_back(v);
  for (int v : {20, 21, 22}) indices.push_back(v);
  EXPECT_EQ(r.indices, indices);
}

TEST_F(ShapesTest, ShapesOfSizeZeroHaveFiniteNormals) {
  MakeObjectCone(1, 0);
  MakeObjectCylinder(2, 0);
  MakeObjectSphere(3, 0);
  for (int id : {1, 2, 3}) {
    SCOPED_TRACE(id);
    for (const VertexRow& row : ReadLimb(id).vertices) {
      ASSERT_TRUE(std::isfinite(row.nx) && std::isfinite(row.ny) && std::isfinite(row.nz));
      ASSERT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z));
    }
  }
}

TEST_F(ShapesTest, SphereCountsMustFitSixteenBitIndices) {
  struct Case {
    int rings, segments;
    bool builds;
  };
  const Case cases[] = {
      {0, 12, false},    {12, 0, false},    {-1, 12, false},
      {12, -5, false},   {300, 120, false},  // 36 421 vertices but 72 600 indices
      {128, 255, false},                     // 65 536 indices
      {127, 257, true},                      // 33 024 vertices, 65 532 indices
      {1, 1, true},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rings << " x " << c.segments);
    MakeObjectSphere(id, 2, c.rings, c.segments);
    EXPECT_EQ(Error(), c.builds ? 0 : 7029);
    EXPECT_EQ(ObjectExist(id), c.builds ? 1 : 0);
    ++id;
  }
}

TEST_F(ShapesTest, CollisionShapeAndFaceCullingFollowTheShape) {
  struct Case {
    void (*make)(int id);
    int collisionShape;
    bool axisAligned, culling;
  };
  const Case cases[] = {
      {[](int id) { MakeObjectSphere(id, 1); }, 1, true, true},
      {[](int id) { MakeObjectCone(id, 1); }, 1, true, true},
      {[](int id) { MakeObjectBox(id, 1, 1, 1); }, 2, false, true},
      {[](int id) { MakeObjectPyramid(id, 1); }, 2, false, true},
      {[](int id) { MakeObjectCylinder(id, 1); }, 2, false, true},
      {[](int id) { MakeObjectPlane(id, 1, 1); }, 2, false, false},
      {[](int id) { MakeObjectPlaneUnrotated(id, 1, 1); }, 2, false, false},
      {[](int id) { MakeObjectTriangle(id, 0, 0, 0, 1, 0, 0, 0, 1, 0); }, 2, false, false},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(id);
    c.make(id);
    const object3d::Object3D& object = *object3d::ObjectAt(id);
    EXPECT_EQ(object.collisionShape, c.collisionShape);
    EXPECT_EQ(object.axisAligned, c.axisAligned);
    EXPECT_EQ(RootMesh(id).culling, c.culling);
    ++id;
  }
}

}  // namespace
}  // namespace vanta::test
