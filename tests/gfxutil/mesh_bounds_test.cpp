// Bounding boxes and spheres of vertex positions, from a mesh and from raw vertex memory.
#include <gtest/gtest.h>

#include "platform/gfxutil/mesh_bounds.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

TEST(MeshBounds, BoxAndSphereOfPositions) {
  struct Case {
    const char* name;
    Mesh mesh;
    Float3 min, max, centre;
    float radius;
  };
  Mesh lopsided = MakeMesh(gpu::fvf::XYZ | gpu::fvf::Diffuse, 4, {});
  SetPositions(lopsided, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, -2}});
  Case cases[] = {
      {"cube", Cube(274, false), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {}, 0.8660254f},
      // The sphere is centred on the mean of the positions, not on the box.
      {"three points at the origin and one away", lopsided, {0, 0, -2}, {4, 0, 0}, {1, 0, -0.5f},
       3.3541020f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gfxutil::BoundingBox box, raw;
    gfxutil::BoundingSphere sphere, rawSphere;
    ASSERT_EQ(gfxutil::ComputeBoundingBox(c.mesh, box), gpu::Result::Ok);
    ASSERT_EQ(gfxutil::ComputeBoundingSphere(c.mesh, sphere), gpu::Result::Ok);
    ASSERT_EQ(gfxutil::ComputeBoundingBox(c.mesh.vertices, c.mesh.vertexCount, c.mesh.stride, raw),
              gpu::Result::Ok);
    ASSERT_EQ(gfxutil::ComputeBoundingSphere(c.mesh.vertices, c.mesh.vertexCount, c.mesh.stride,
                                             rawSphere),
              gpu::Result::Ok);
    EXPECT_EQ(box.min, c.min);
    EXPECT_EQ(box.max, c.max);
    EXPECT_EQ(raw.min, box.min);
    EXPECT_EQ(raw.max, box.max);
    EXPECT_LT(gfxutil::Length(sphere.centre - c.centre), 1e-6f);
    EXPECT_NEAR(sphere.radius, c.radius, 1e-5f);
    EXPECT_EQ(rawSphere.centre, sphere.centre);
    EXPECT_EQ(rawSphere.radius, sphere.radius);
  }
}

}  // namespace
}  // namespace vanta::test
