// What the commands compute, through ids: operand order, exact comparisons, results that are
// also operands, and the camera and viewport the store reads.
#include <cmath>
#include <limits>

#include "tests/vectors/vector_store_fixture.h"

namespace vanta::test {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

void MakeVector3(int id, float x, float y, float z) {
  CreateVector3(id);
  SetVector3(id, x, y, z);
}

TEST_F(VectorStoreTest, VectorArithmeticFollowsTheOperandOrder) {
  MakeVector3(1, 1, 2, 3);
  MakeVector3(2, 10, 20, 30);
  CreateVector3(3);
  SubtractVector3(3, 1, 2);  // a - b
  EXPECT_EQ(GetXVector3(3), -9.0f);
  AddVector3(3, 1, 2);
  EXPECT_EQ(GetZVector3(3), 33.0f);
  LinearInterpolationVector3(3, 1, 2, 0.5f);  // a + s (b - a)
  EXPECT_EQ(GetYVector3(3), 11.0f);
  EXPECT_EQ(DotProductVector3(1, 2), 140.0f);
  CrossProductVector3(3, 1, 2);  // (1,2,3) x (10,20,30) = 0
  EXPECT_EQ(GetLengthSquaredVector3(3), 0.0f);

  CreateVector2(4);
  SetVector2(4, 1, 0);
  CreateVector2(5);
  SetVector2(5, 0, 1);
  EXPECT_EQ(GetCCWVector2(4, 5), 1.0f);  // a.x b.y - a.y b.x
  EXPECT_EQ(GetCCWVector2(5, 4), -1.0f);
}

// A result may be one of its operands: the value is computed before it is written.
TEST_F(VectorStoreTest, AResultMayBeAnOperand) {
  MakeVector3(1, 1, 0, 0);
  MakeVector3(2, 0, 1, 0);
  CrossProductVector3(1, 1, 2);
  EXPECT_EQ(GetXVector3(1), 0.0f);
  EXPECT_EQ(GetZVector3(1), 1.0f);

  CreateMatrix4(10);
  CreateMatrix4(11);
  CreateMatrix4(12);
  TranslateMatrix(10, 1, 2, 3);
  ScaleMatrix(11, 2, 2, 2);
  MultiplyMatrix(12, 10, 11);  // the product on its own
  MultiplyMatrix(10, 10, 11);  // into a
  EXPECT_EQ(IsEqualMatrix(10, 12), 1);
  TranslateMatrix(10, 1, 2, 3);
  MultiplyMatrix(11, 10, 11);  // into b
  EXPECT_EQ(IsEqualMatrix(11, 12), 1);

  // The translation is scaled: a applied first.
  MakeVector3(3, 0, 0, 0);
  TransformVectorCoordinates3(3, 3, 12);
  EXPECT_EQ(GetXVector3(3), 2.0f);
  EXPECT_EQ(GetZVector3(3), 6.0f);
}

TEST_F(VectorStoreTest, DivisionMultipliesByTheReciprocal) {
  MakeVector3(1, 5, -5, 0);
  DivideVector3(1, 3.0f);
  EXPECT_EQ(GetXVector3(1), 5.0f * (1.0f / 3.0f));
  EXPECT_NE(GetXVector3(1), 5.0f / 3.0f);  // the two differ for these numbers

  MakeVector3(2, 1, -1, 2);
  DivideVector3(2, 0.0f);
  EXPECT_EQ(GetXVector3(2), Infinity);
  EXPECT_EQ(GetYVector3(2), -Infinity);
  EXPECT_EQ(slot, 0);

  CreateMatrix4(3);
  SetIdentityMatrix(3);
  DivideMatrix(3, 3.0f);
  MultiplyMatrix(3, 5.0f);
  maths::Matrix m;
  ASSERT_TRUE(vectors::GetMatrix(3, m));
  EXPECT_EQ(m.m[2][2], (1.0f * (1.0f / 3.0f)) * 5.0f);
}

TEST_F(VectorStoreTest, CopiesRunInOppositeDirectionsForVectorsAndMatrices) {
  CreateVector2(1);
  CreateVector2(2);
  SetVector2(2, 7, 8);
  CopyVector2(1, 2);  // into the first
  EXPECT_EQ(GetXVector2(1), 7.0f);

  CreateMatrix4(3);
  CreateMatrix4(4);
  SetIdentityMatrix(3);
  CopyMatrix(3, 4);  // into the second
  EXPECT_EQ(IsIdentityMatrix(4), 1);
}

TEST_F(VectorStoreTest, VectorComparisonIsExactPerComponent) {
  struct Case {
    float a, b;
    int equal;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1}, {0.0f, -0.0f, 1}, {1.0f, std::nextafter(1.0f, 2.0f), 0}, {NAN, NAN, 0}};
  CreateVector4(1);
  CreateVector4(2);
  for (const Case& c : cases) {
    SetVector4(1, 3, 4, 5, c.a);
    SetVector4(2, 3, 4, 5, c.b);
    EXPECT_EQ(IsEqualVector4(1, 2), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(IsNotEqualVector4(1, 2), 1 - c.equal) << c.a << " " << c.b;
  }
}

// Matrices compare bit for bit, but the identity test compares values.
TEST_F(VectorStoreTest, MatrixComparisonIsBitwiseAndTheIdentityTestIsNot) {
  CreateMatrix4(1);
  CreateMatrix4(2);
  SetIdentityMatrix(1);
  SetIdentityMatrix(2);
  EXPECT_EQ(IsEqualMatrix(1, 2), 1);
  RotateXMatrix(2, 0.0f);  // the identity's values, with -sin(0) = -0.0 in the third row
  EXPECT_EQ(IsEqualMatrix(1, 2), 0);
  EXPECT_EQ(IsNotEqualMatrix(1, 2), 1);
  EXPECT_EQ(IsIdentityMatrix(2), 1);
}

TEST_F(VectorStoreTest, CurvesTakeTheirOperandsInOrder) {
  for (int id = 1; id <= 5; ++id) CreateVector2(id);
  SetVector2(1, 1, 1);
  SetVector2(2, 2, 2);
  SetVector2(3, 3, 3);
  SetVector2(4, 4, 4);
  HermiteVector2(5, 1, 2, 3, 4, 0.0f);  // position 1, tangent 1, position 2, tangent 2
  EXPECT_EQ(GetXVector2(5), 1.0f);
  HermiteVector2(5, 1, 2, 3, 4, 1.0f);
  EXPECT_EQ(GetXVector2(5), 3.0f);
  CatmullRomVector2(5, 1, 2, 3, 4, 0.0f);  // from the second point to the third
  EXPECT_EQ(GetXVector2(5), 2.0f);
  GetBaryCentricCoordinatesVector2(5, 1, 2, 4, 0.5f, 0.25f);  // a + f (b - a) + g (c - a)
  EXPECT_EQ(GetYVector2(5), 1.0f + 0.5f + 0.75f);
}

// The commands every kind has are made once per kind; each answers under its own name.
TEST_F(VectorStoreTest, EachKindHasItsCommands) {
  CreateVector2(2);
  CreateVector3(3);
  CreateVector4(4);
  SetVector2(2, 3, 4);
  SetVector3(3, 0, 3, 4);
  SetVector4(4, 0, 0, 3, 4);
  EXPECT_EQ(GetLengthVector2(2), 5.0f);
  EXPECT_EQ(GetLengthVector3(3), 5.0f);
  EXPECT_EQ(GetLengthVector4(4), 5.0f);
  NormalizeVector2(2, 2);
  NormalizeVector3(3, 3);
  NormalizeVector4(4, 4);
  EXPECT_FLOAT_EQ(GetXVector2(2), 0.6f);
  EXPECT_FLOAT_EQ(GetYVector3(3), 0.6f);
  EXPECT_FLOAT_EQ(GetZVector4(4), 0.6f);
  EXPECT_EQ(slot, 0);

  const struct {
    float (*call)(int);
    const char* message;
  } missing[] = {{GetLengthVector2, "GetLengthVector2 - vector does not exist"},
                 {GetLengthSquaredVector3, "GetLengthSquaredVector3 - vector does not exist"},
                 {GetYVector4, "GetYVector4 - vector does not exist"}};
  for (const auto& m : missing) {
    m.call(99);
    EXPECT_EQ(LastMessage(), m.message);
  }
}

TEST_F(VectorStoreTest, InverseReturnsTheDeterminantAndSkipsSingularMatrices) {
  CreateMatrix4(1);
  CreateMatrix4(2);
  ScaleMatrix(1, 2, 4, 0.5f);
  EXPECT_EQ(InverseMatrix(2, 1), 4.0f);
  maths::Matrix inverse;
  vectors::GetMatrix(2, inverse);
  EXPECT_EQ(inverse.m[1][1], 0.25f);

  ScaleMatrix(1, 2, 0, 1);
  TranslateMatrix(2, 1, 2, 3);
  EXPECT_EQ(InverseMatrix(2, 1), 0.0f);
  vectors::GetMatrix(2, inverse);
  EXPECT_EQ(inverse.m[3][1], 2.0f);  // untouched
  EXPECT_EQ(slot, 0);
}

TEST_F(VectorStoreTest, BuildersReplaceTheMatrix) {
  CreateMatrix4(1);
  TranslateMatrix(1, 5, 5, 5);
  RotateXMatrix(1, 0.5f);
  MakeVector3(2, 0, 1, 0);
  TransformVectorCoordinates3(2, 2, 1);
  EXPECT_FLOAT_EQ(GetYVector3(2), std::cos(0.5f));
  EXPECT_FLOAT_EQ(GetZVector3(2), std::sin(0.5f));  // y turns toward z; no translation left

  MakeVector3(3, 0, 0, 0);
  MakeVector3(4, 0, 0, 1);
  MakeVector3(5, 0, 1, 0);
  BuildLookAtLHMatrix(1, 3, 4, 5);
  EXPECT_EQ(IsIdentityMatrix(1), 1);  // looking down +z from the origin
}

TEST_F(VectorStoreTest, CameraMatricesAreIdentityUntilACameraIsBound) {
  CreateMatrix4(1);
  GetViewMatrix(1);
  EXPECT_EQ(IsIdentityMatrix(1), 1);
  GetProjectionMatrix(1);
  EXPECT_EQ(IsIdentityMatrix(1), 1);
  GetWorldMatrix(1);
  EXPECT_EQ(IsIdentityMatrix(1), 1);

  vectors::BindCameraMatrices([] { return maths::Translation(0, 0, 5); },
                              [] { return maths::Scaling(2, 2, 1); });
  maths::Matrix m;
  GetViewMatrix(1);
  vectors::GetMatrix(1, m);
  EXPECT_EQ(m.m[3][2], 5.0f);
  GetProjectionMatrix(1);
  vectors::GetMatrix(1, m);
  EXPECT_EQ(m.m[0][0], 2.0f);
}

class Projection : public VectorStoreTest {
 protected:
  void SetUp() override {
    VectorStoreTest::SetUp();
    MakeVector3(1, 0, 0, 0);
    MakeVector3(2, 1, 1, 0.5f);  // clip space: the top right corner at half depth
    for (int id : {10, 11, 12}) {
      CreateMatrix4(id);
      SetIdentityMatrix(id);
    }
  }
  maths::Vector3 Projected() {
    ProjectVector3(1, 2, 10, 11, 12);
    return {GetXVector3(1), GetYVector3(1), GetZVector3(1)};
  }
};

TEST_F(Projection, UsesTheBoundViewport) {
  vectors::BindViewport([] { return maths::Viewport{10, 20, 200, 100, 0.5f, 1.0f}; });
  EXPECT_EQ(Projected(), (maths::Vector3{210, 20, 0.75f}));
}

// Without a device the viewport is the whole screen, or empty before the core record arrives;
// either way nothing crashes.
TEST_F(Projection, FallsBackToTheScreen) {
  CoreData* core = GetCoreData();
  const int width = core->ScreenWidth, height = core->ScreenHeight;
  core->ScreenWidth = 640;
  core->ScreenHeight = 480;
  EXPECT_EQ(Projected(), (maths::Vector3{640, 0, 0.5f}));
  core->ScreenWidth = width;
  core->ScreenHeight = height;

  vectors::PassCoreData(nullptr);
  EXPECT_EQ(Projected(), (maths::Vector3{0, 0, 0.5f}));
}

}  // namespace
}  // namespace vanta::test
