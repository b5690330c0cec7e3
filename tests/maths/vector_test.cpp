// Vector arithmetic and interpolation for 2-, 3- and 4-vectors against GLM.
#include "tests/maths/glm_oracle.h"

namespace vanta::test {
namespace {

// Fixture for the typed tests below; Random picks the Inputs generator that matches V.
template <class V>
class VectorMaths : public ::testing::Test {
 protected:
  Inputs in;
  // Each test is compiled for a single V, so if constexpr keeps only the matching branch; any type
  // other than Vector2 or Vector3 falls through to Vector4.
  V Random() {
    if constexpr (std::is_same_v<V, maths::Vector2>)
      return in.Vector2();
    else if constexpr (std::is_same_v<V, maths::Vector3>)
      return in.Vector3();
    else
      return in.Vector4();
  }
};
using VectorKinds = ::testing::Types<maths::Vector2, maths::Vector3, maths::Vector4>;
// Runs every TYPED_TEST below once for each of the three vector types.
TYPED_TEST_SUITE(VectorMaths, VectorKinds);

TYPED_TEST(VectorMaths, ArithmeticAgreesWithGlm) {
  for (int i = 0; i < Cases; ++i) {
    const TypeParam a = this->Random(), b = this->Random();
    const float s = this->in.Number();
    const auto ga = ToGlm(a), gb = ToGlm(b);
    EXPECT_TRUE(Agrees(a + b, ga + gb));
    EXPECT_TRUE(Agrees(a - b, ga - gb));
    EXPECT_TRUE(Agrees(maths::Scale(a, s), ga * double(s)));
    EXPECT_TRUE(Agrees(maths::Minimize(a, b), glm::min(ga, gb)));
    EXPECT_TRUE(Agrees(maths::Maximize(a, b), glm::max(ga, gb)));
    // The third argument is the dot product of absolute values, the sum of |a_i·b_i|. It stays
    // large when the signed terms cancel and the dot itself is near zero.
    EXPECT_TRUE(Agrees(maths::Dot(a, b), glm::dot(ga, gb), glm::dot(abs(ga), abs(gb))));
    EXPECT_TRUE(Agrees(maths::Length(a), glm::length(ga)));
    EXPECT_TRUE(Agrees(maths::LengthSquared(a), glm::dot(ga, ga)));
    EXPECT_TRUE(Agrees(maths::Normalize(a), glm::normalize(ga)));
  }
}

TYPED_TEST(VectorMaths, InterpolationAgreesWithGlm) {
  for (int i = 0; i < Cases; ++i) {
    const TypeParam a = this->Random(), b = this->Random(), c = this->Random(), d = this->Random();
    // With bounds of -1 and 2, f and g can leave the triangle: f=2 and g=-1 give weights 1-f-g=0,
    // 2 and -1.
    const float s = this->in.Number(0, 1), f = this->in.Number(-1, 2), g = this->in.Number(-1, 2);
    const auto ga = ToGlm(a), gb = ToGlm(b), gc = ToGlm(c), gd = ToGlm(d);
    EXPECT_TRUE(Agrees(maths::Lerp(a, b, s), glm::mix(ga, gb, double(s))));
    // The reference is built by hand as (1-f-g)·a + f·b + g·c. For example, f=0.25 and g=0.5 give
    // 0.25a + 0.25b + 0.5c.
    EXPECT_TRUE(Agrees(maths::BaryCentric(a, b, c, f, g),
                       (1.0 - f - g) * ga + double(f) * gb + double(g) * gc));
    EXPECT_TRUE(
        Agrees(maths::CatmullRom(a, b, c, d, s), glm::catmullRom(ga, gb, gc, gd, double(s))));
    // Position a with tangent b, then position c with tangent d.
    EXPECT_TRUE(Agrees(maths::Hermite(a, b, c, d, s), glm::hermite(ga, gb, gc, gd, double(s))));
  }
}

// Catmull-Rom runs between its inner points, giving b at s=0 and c at s=1. Hermite's b and d are
// tangents, so it gives a at 0 and c at 1.
TYPED_TEST(VectorMaths, CurvesPassThroughTheirEndPoints) {
  const TypeParam a = this->Random(), b = this->Random(), c = this->Random(), d = this->Random();
  EXPECT_TRUE(Agrees(maths::CatmullRom(a, b, c, d, 0), ToGlm(b)));
  EXPECT_TRUE(Agrees(maths::CatmullRom(a, b, c, d, 1), ToGlm(c)));
  EXPECT_TRUE(Agrees(maths::Hermite(a, b, c, d, 0), ToGlm(a)));
  EXPECT_TRUE(Agrees(maths::Hermite(a, b, c, d, 1), ToGlm(c)));
}

// EXPECT_EQ needs an exact zero. A NaN from dividing by a zero length would never compare equal.
TYPED_TEST(VectorMaths, TheZeroVectorNormalisesToZero) {
  const TypeParam zero{};
  EXPECT_EQ(maths::Normalize(zero), zero);
}

TEST(VectorProducts, CrossAndCcwAgreeWithGlm) {
  Inputs in;
  for (int i = 0; i < Cases; ++i) {
    const maths::Vector3 a = in.Vector3(), b = in.Vector3();
    EXPECT_TRUE(Agrees(maths::Cross(a, b), glm::cross(ToGlm(a), ToGlm(b))));
    const maths::Vector2 p = in.Vector2(), q = in.Vector2();
    // Ccw is checked against the z of the cross product of (p,0) and (q,0), which is p.x·q.y −
    // p.y·q.x.
    const glm::dvec3 z = glm::cross(glm::dvec3(ToGlm(p), 0.0), glm::dvec3(ToGlm(q), 0.0));
    EXPECT_TRUE(Agrees(maths::Ccw(p, q), z.z, glm::dot(abs(ToGlm(p)), abs(ToGlm(q)))));
  }
  // An exact case, x × y = z, fixes the sign convention that the tolerant random comparisons only
  // approximate.
  EXPECT_EQ(maths::Cross({1, 0, 0}, {0, 1, 0}), (maths::Vector3{0, 0, 1}));
}

}  // namespace
}  // namespace vanta::test
