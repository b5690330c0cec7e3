// Planes against GLM's vector functions and its ray-plane intersection.
#include "tests/maths/glm_oracle.h"

namespace vanta::test {
namespace {

using maths::Plane;
using maths::Vector3;

glm::dvec4 ToGlm(const Plane& p) { return {p.a, p.b, p.c, p.d}; }

TEST(Planes, BuildersAgreeWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Vector3 a = in.Vector3(), b = in.Vector3(), c = in.Vector3(), normal = in.Vector3();
    const glm::dvec3 n = glm::triangleNormal(test::ToGlm(a), test::ToGlm(b), test::ToGlm(c));
    EXPECT_TRUE(
        Agrees(maths::PlaneFromPoints(a, b, c), glm::dvec4(n, -glm::dot(n, test::ToGlm(a)))));
    const glm::dvec3 gn = test::ToGlm(normal);
    EXPECT_TRUE(Agrees(maths::PlaneFromPointNormal(a, normal),
                       glm::dvec4(gn, -glm::dot(gn, test::ToGlm(a)))));
  }
}

TEST(Planes, PointsOnAPlaneFromPointsLieOnIt) {
  const Vector3 a{1, 2, 3}, b{4, -1, 0}, c{-2, 5, 1};
  const Plane p = maths::PlaneFromPoints(a, b, c);
  for (const Vector3& v : {a, b, c}) EXPECT_NEAR(maths::DotCoord(p, v), 0.0f, 1e-5f);
  EXPECT_NEAR(maths::Length(Vector3{p.a, p.b, p.c}), 1.0f, 1e-6f);
}

TEST(Planes, NormaliseAndDotsAgreeWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Plane p{in.Number(), in.Number(), in.Number(), in.Number()};
    const glm::dvec4 g = ToGlm(p);
    const Vector3 v = in.Vector3();
    const maths::Vector4 w = in.Vector4();
    EXPECT_TRUE(Agrees(maths::Normalize(p), g / glm::length(glm::dvec3(g))));
    const glm::dvec4 point(test::ToGlm(v), 1.0), direction(test::ToGlm(v), 0.0);
    const glm::dvec4 gw = test::ToGlm(w);
    EXPECT_TRUE(Agrees(maths::Dot(p, w), glm::dot(g, gw), glm::dot(abs(g), abs(gw))));
    EXPECT_TRUE(Agrees(maths::DotCoord(p, v), glm::dot(g, point), glm::dot(abs(g), abs(point))));
    EXPECT_TRUE(
        Agrees(maths::DotNormal(p, v), glm::dot(g, direction), glm::dot(abs(g), abs(direction))));
  }
  EXPECT_TRUE(Agrees(maths::Normalize(Plane{0, 0, 0, 5}), glm::dvec4(0.0)));
}

// GLM intersects rays, so the line is tried in both directions.
TEST(Planes, LineIntersectionAgreesWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const Vector3 normal = in.Direction(), point = in.Vector3(), from = in.Vector3(),
                  to = in.Vector3();
    const Plane plane = maths::PlaneFromPointNormal(point, normal);
    const glm::dvec3 origin = test::ToGlm(from), direction = test::ToGlm(to) - origin;
    double distance = 0;
    if (!glm::intersectRayPlane(origin, direction, test::ToGlm(point), test::ToGlm(normal),
                                distance)) {
      ASSERT_TRUE(glm::intersectRayPlane(origin, -direction, test::ToGlm(point),
                                         test::ToGlm(normal), distance));
      distance = -distance;
    }
    Vector3 hit;
    ASSERT_TRUE(maths::IntersectLine(hit, plane, from, to));
    EXPECT_LT(glm::length(test::ToGlm(hit) - (origin + distance * direction)),
              1e-4 * std::max(1.0, std::abs(distance) * glm::length(direction)));
  }
}

TEST(Planes, LineIntersectionWorksInPlaceAndMissesParallelLines) {
  const Plane floor{0, 1, 0, -2};  // y = 2
  Vector3 from{1, 0, 1};
  ASSERT_TRUE(maths::IntersectLine(from, floor, from, {1, 4, 3}));
  EXPECT_EQ(from, (Vector3{1, 2, 2}));

  Vector3 untouched{7, 8, 9};
  EXPECT_FALSE(maths::IntersectLine(untouched, floor, {0, 0, 0}, {5, 0, 5}));
  EXPECT_EQ(untouched, (Vector3{7, 8, 9}));
}

}  // namespace
}  // namespace vanta::test
