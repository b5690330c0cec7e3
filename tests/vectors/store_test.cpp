// Lifetime, the shared id space and kinds, and how failing commands are reported.
#include <functional>

#include "tests/vectors/failing_allocation.h"
#include "tests/vectors/vector_store_fixture.h"

namespace vanta::test {
namespace {

TEST_F(VectorStoreTest, NewValuesAreZero) {
  // Create returns 1 on success, and a new value starts with every component zero.
  EXPECT_EQ(CreateVector4(1), 1);
  EXPECT_EQ(GetXVector4(1), 0.0f);
  EXPECT_EQ(GetWVector4(1), 0.0f);
  EXPECT_EQ(CreateMatrix4(2), 1);
  CreateMatrix4(3);
  EXPECT_EQ(IsEqualMatrix(2, 3), 1);
  // A new matrix is all zeros, so it equals another new one but is not the identity.
  EXPECT_EQ(IsIdentityMatrix(2), 0);
}

TEST_F(VectorStoreTest, CreateReportsMemoryRunningOut) {
  // The armed failure makes the next operator new throw; Create returns 0 and reports 7801 for a
  // vector or 7802 for a matrix.
  FailNextAllocation();
  EXPECT_EQ(CreateVector3(1), 0);
  EXPECT_EQ(slot, 7801);
  EXPECT_EQ(LastMessage(), "Failed to create vector");
  // A failed create leaves no value under the id.
  EXPECT_EQ(VectorExists(1), 0);

  FailNextAllocation();
  EXPECT_EQ(CreateMatrix4(2), 0);
  EXPECT_EQ(slot, 7802);
  EXPECT_EQ(LastMessage(), "Failed to create matrix");

  // Replacing the value of an id that holds one needs no memory, so the old value is never
  // lost to a failed allocation.
  CreateVector3(3);
  // Clearing the slot first means a later check can only see a code set by these calls.
  slot = 0;
  FailNextAllocation();
  // Id 3 holds a vector, so creating a matrix there succeeds even with the failure armed.
  EXPECT_EQ(CreateMatrix4(3), 1);
  // The armed failure was never used, so it is disarmed here; otherwise the next allocation
  // anywhere in the program would throw.
  StopFailingAllocations();
  EXPECT_EQ(IsIdentityMatrix(3), 0);
  EXPECT_EQ(slot, 0);
}

TEST_F(VectorStoreTest, AllKindsShareOneIdSpace) {
  // VectorExists is true for an id holding a matrix, because one id space serves every kind.
  CreateMatrix4(5);
  SetIdentityMatrix(5);
  EXPECT_EQ(VectorExists(5), 1);

  // A 3-vector created under the matrix's id replaces it.
  CreateVector3(5);
  EXPECT_EQ(VectorExists(5), 1);
  EXPECT_EQ(GetZVector3(5), 0.0f);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(IsIdentityMatrix(5), 0);
  // The code here is 7801 even though a matrix command failed.
  EXPECT_EQ(slot, 7801);  // a matrix command on a vector is a kind error

  // Any delete removes whatever the id holds; deleting nothing is no error.
  slot = 0;
  EXPECT_EQ(DeleteMatrix4(5), 1);
  EXPECT_EQ(VectorExists(5), 0);
  // Id 5 is already empty, yet the delete still returns 1 and reports nothing.
  EXPECT_EQ(DeleteVector2(5), 1);
  EXPECT_EQ(slot, 0);

  // Ids have no range.
  for (int id : {0, -1, 2147483647, -2147483647 - 1}) {
    CreateVector2(id);
    SetVector2(id, 1, 2);
    EXPECT_EQ(GetYVector2(id), 2.0f) << id;
  }
}

TEST_F(VectorStoreTest, AnOperandOfAnotherKindFailsWith7801AndWritesNothing) {
  CreateVector2(1);
  SetVector2(1, 1, 2);
  CreateVector2(2);
  SetVector2(2, 3, 4);
  CreateVector3(3);
  CreateMatrix4(4);
  // The message count taken before the loop shows that kind errors add no messages.
  const int before = MessageCount();

  // Id 1 is the result in every call, so finding it still (1, 2) afterwards shows nothing was
  // written.
  const std::function<void()> calls[] = {
      [] { AddVector2(1, 2, 3); },      // b is a 3-vector
      [] { AddVector2(1, 3, 99); },     // a has the wrong kind, b is missing: kind first
      [] { CopyVector2(1, 4); },        // a matrix
      [] { MultiplyMatrix(1, 4, 4); },  // a vector in a matrix command
      [] { TransformVectorCoordinates2(1, 2, 3); },  // a vector where the matrix goes
      [] { BuildLookAtLHMatrix(4, 1, 3, 3); },       // a 2-vector as eye
  };
  for (const auto& call : calls) {
    slot = 0;
    call();
    // Every case gives 7801, including those where a matrix command receives a vector.
    EXPECT_EQ(slot, 7801);
    EXPECT_EQ(GetXVector2(1), 1.0f);
    EXPECT_EQ(GetYVector2(1), 2.0f);
  }
  EXPECT_EQ(MessageCount(), before);  // kind errors show no message
}

// Every call returns a float so that void commands and value returns fit one table; the void ones
// are wrapped to return 0.
struct MissingCase {
  std::function<float()> call;
  int error;
  const char* message;
};

// Ids 1-3 hold 3-vectors, 10-12 matrices, 20-23 2-vectors, 30 a 4-vector; 99 holds nothing.
class MissingOperands : public VectorStoreTest {
 protected:
  void SetUp() override {
    VectorStoreTest::SetUp();
    for (int id : {1, 2, 3}) CreateVector3(id);
    for (int id : {10, 11, 12}) CreateMatrix4(id);
    for (int id : {20, 21, 22, 23}) CreateVector2(id);
    CreateVector4(30);
  }
};

TEST_F(MissingOperands, AreReportedWithTheCommandAndOperandNames) {
  // Each case must return 0, set its error code and show exactly one message naming the command
  // and the operand.
  const MissingCase cases[] = {
      {[] {
         AddVector3(1, 2, 99);
         return 0.0f;
       },
       7801, "AddVector3 - vector b does not exist"},
      {[] {
         // The result and a are both missing, and the result is the one reported.
         AddVector3(99, 99, 2);
         return 0.0f;
       },
       7801, "AddVector3 - result vector does not exist"},
      {[] {
         SubtractVector3(1, 99, 2);
         return 0.0f;
       },
       7801, "SubtractVector3 - vector a does not exist"},
      {[] {
         CopyVector2(20, 99);
         return 0.0f;
       },
       7801, "CopyVector2 - source vector does not exist"},
      {[] {
         CopyVector2(99, 20);
         return 0.0f;
       },
       7801, "CopyVector2 - destination vector does not exist"},
      {[] { return GetXVector2(99); }, 7801, "GetXVector2 - vector does not exist"},
      {[] { return GetWVector4(99); }, 7801, "GetWVector4 - vector does not exist"},
      {[] { return DotProductVector3(1, 99); }, 7801,
       "DotProductVector3 - vector b does not exist"},
      {[] {
         GetBaryCentricCoordinatesVector2(20, 21, 22, 99, 0, 0);
         return 0.0f;
       },
       7801, "GetBaryCentricCoordinatesVector2 - vector c does not exist"},
      {[] {
         CatmullRomVector2(20, 21, 22, 23, 99, 0);
         return 0.0f;
       },
       7801, "CatmullRomVector2 - vector d does not exist"},
      {[] {
         NormalizeVector4(30, 99);
         return 0.0f;
       },
       7801, "NormalizeVector4 - source vector does not exist"},
      {[] {
         TransformVectorCoordinates3(1, 2, 99);
         return 0.0f;
       },
       7801, "TransformVectorCoordinates3 - matrix does not exist"},
      {[] {
         ProjectVector3(1, 2, 10, 99, 11);
         return 0.0f;
       },
       7801, "ProjectVector3 - view matrix does not exist"},
      {[] {
         ProjectVector3(1, 2, 99, 10, 11);
         return 0.0f;
       },
       7801, "ProjectVector3 - projection matrix does not exist"},
      {[] {
         ProjectVector3(1, 2, 10, 11, 99);
         return 0.0f;
       },
       7801, "ProjectVector3 - world matrix does not exist"},
      {[] {
         CopyMatrix(99, 10);
         return 0.0f;
       },
       7802, "CopyMatrix - source matrix does not exist"},
      {[] {
         CopyMatrix(10, 99);
         return 0.0f;
       },
       7802, "CopyMatrix - destination matrix does not exist"},
      {[] {
         MultiplyMatrix(10, 11, 99);
         return 0.0f;
       },
       7802, "MultiplyMatrix - matrix b does not exist"},
      {[] {
         MultiplyMatrix(99, 2.0f);
         return 0.0f;
       },
       7802, "MultiplyMatrix - matrix does not exist"},
      {[] { return float(IsEqualMatrix(99, 10)); }, 7802,
       "IsEqualMatrix - matrix a does not exist"},
      {[] { return InverseMatrix(10, 99); }, 7802, "InverseMatrix - source matrix does not exist"},
      {[] {
         TransposeMatrix(99, 10);
         return 0.0f;
       },
       7802, "TransposeMatrix - result matrix does not exist"},
      {[] {
         // A missing vector operand gives 7801 even inside a matrix command, so the code follows
         // the operand's kind.
         BuildLookAtLHMatrix(10, 1, 2, 99);
         return 0.0f;
       },
       7801, "BuildLookAtLHMatrix - up vector does not exist"},
      {[] {
         BuildLookAtRHMatrix(10, 99, 2, 3);
         return 0.0f;
       },
       7801, "BuildLookAtRHMatrix - eye vector does not exist"},
      {[] {
         // The result matrix and at are both missing; the result is reported, with 7802.
         BuildLookAtRHMatrix(99, 1, 99, 3);
         return 0.0f;
       },
       7802, "BuildLookAtRHMatrix - result matrix does not exist"},
      {[] {
         BuildRotationAxisMatrix(10, 99, 1.0f);
         return 0.0f;
       },
       7801, "BuildRotationAxisMatrix - rotation axis vector does not exist"},
      {[] {
         RotateYawPitchRollMatrix(99, 1, 2, 3);
         return 0.0f;
       },
       7802, "RotateYawPitchRollMatrix - matrix does not exist"},
      {[] {
         GetViewMatrix(99);
         return 0.0f;
       },
       7802, "GetViewMatrix - matrix does not exist"},
  };
  for (const MissingCase& c : cases) {
    slot = 0;
    const int before = MessageCount();
    EXPECT_EQ(c.call(), 0.0f) << c.message;
    EXPECT_EQ(slot, c.error) << c.message;
    EXPECT_EQ(MessageCount(), before + 1) << c.message;
    EXPECT_EQ(LastMessage(), c.message);
    // Each message appears under the caption "Runtime Error".
    EXPECT_EQ(win::LastMessage().caption, "Runtime Error");
  }
}

TEST_F(MissingOperands, LeaveTheResultUntouched) {
  SetVector3(1, 1, 2, 3);
  AddVector3(1, 2, 99);
  // a is missing, so the cross product leaves the result as (1, 2, 3).
  CrossProductVector3(1, 99, 2);
  EXPECT_EQ(GetXVector3(1), 1.0f);
  EXPECT_EQ(GetZVector3(1), 3.0f);

  SetIdentityMatrix(10);
  MultiplyMatrix(10, 11, 99);
  EXPECT_EQ(IsIdentityMatrix(10), 1);
}

TEST_F(VectorStoreTest, NothingIsReportedBeforeTheCoreRecordArrives) {
  // Destructor clears the core record, after which failing commands report nothing.
  vectors::Destructor();  // as before the core passes its record
  CreateVector3(1);
  SetVector3(1, 1, 2, 3);
  const int before = MessageCount();
  AddVector3(1, 1, 99);
  EXPECT_EQ(GetLengthVector3(99), 0.0f);
  EXPECT_EQ(IsIdentityMatrix(1), 0);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(MessageCount(), before);
  // The add failed, so x is still 1 rather than 2.
  EXPECT_EQ(GetXVector3(1), 1.0f);  // the command still failed
}

TEST_F(VectorStoreTest, AccessorsCopyOutOrZeroAndReport) {
  CreateVector3(1);
  SetVector3(1, 4, 5, 6);
  CreateMatrix4(2);
  TranslateMatrix(2, 7, 8, 9);
  maths::Vector3 v{1, 1, 1};
  // On success the accessors copy the value into the caller's variable.
  EXPECT_TRUE(vectors::GetVector3(1, v));
  EXPECT_EQ(v, (maths::Vector3{4, 5, 6}));
  maths::Matrix m;
  EXPECT_TRUE(vectors::GetMatrix(2, m));
  EXPECT_EQ(m.m[3][2], 9.0f);

  maths::Vector2 w{1, 1};
  EXPECT_FALSE(vectors::GetVector2(1, w));  // a 3-vector
  // On failure the accessor still zeroes its output, even though w started as (1, 1).
  EXPECT_EQ(w, (maths::Vector2{0, 0}));
  EXPECT_EQ(slot, 7801);
  EXPECT_FALSE(vectors::GetMatrix(99, m));
  EXPECT_EQ(m.m[3][2], 0.0f);
  // A missing matrix gives 7802 and zeroes the whole output matrix.
  EXPECT_EQ(slot, 7802);
  EXPECT_EQ(LastMessage(), "GetMatrix - matrix does not exist");
}

}  // namespace
}  // namespace vanta::test
