// The commands on matrices: arithmetic, comparison, inverse and the builders. A builder
// replaces the matrix under its id.
#include <cstring>

#include "engine/shared/maths/maths.h"
#include "engine/vectors/command_forms.h"
#include "engine/vectors/links.h"
#include "vanta/vectors.h"

namespace vanta {

namespace {

using maths::Matrix;
using maths::Vector3;
using vectors::Fetch;
using vectors::Operand;

constexpr vectors::Family Matrices = vectors::Family::Matrix;

bool SameBits(const Matrix& a, const Matrix& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

void BuildLookAt(const char* command, int result, int eye, int at, int up,
                 Matrix (*build)(const Vector3&, const Vector3&, const Vector3&)) {
  if (const auto found =
          Fetch(command, Matrices, Operand<Matrix>{result, "result matrix"},
                Operand<Vector3>{eye, "eye vector"}, Operand<Vector3>{at, "at vector"},
                Operand<Vector3>{up, "up vector"})) {
    const auto [to, e, a, u] = *found;
    *to = build(*e, *a, *u);
  }
}

}  // namespace

void CopyMatrix(int source, int destination) {
  vectors::Copy<Matrix>("CopyMatrix", destination, source);
}

void AddMatrix(int result, int a, int b) {
  vectors::Binary<Matrix>("AddMatrix", result, a, b,
                          [](const Matrix& x, const Matrix& y) { return x + y; });
}

void SubtractMatrix(int result, int a, int b) {
  vectors::Binary<Matrix>("SubtractMatrix", result, a, b,
                          [](const Matrix& x, const Matrix& y) { return x - y; });
}

void MultiplyMatrix(int result, int a, int b) {
  vectors::Binary<Matrix>("MultiplyMatrix", result, a, b,
                          [](const Matrix& x, const Matrix& y) { return maths::Multiply(x, y); });
}

void MultiplyMatrix(int id, float s) {
  vectors::Update<Matrix>("MultiplyMatrix", id, [s](const Matrix& m) { return m * s; });
}

void DivideMatrix(int id, float s) {
  const float reciprocal = 1.0f / s;
  vectors::Update<Matrix>("DivideMatrix", id,
                          [reciprocal](const Matrix& m) { return m * reciprocal; });
}

int IsEqualMatrix(int a, int b) {
  return vectors::ReadPair<Matrix>("IsEqualMatrix", a, b, [](const Matrix& x, const Matrix& y) {
    return SameBits(x, y) ? 1 : 0;
  });
}

int IsNotEqualMatrix(int a, int b) {
  return vectors::ReadPair<Matrix>("IsNotEqualMatrix", a, b, [](const Matrix& x, const Matrix& y) {
    return SameBits(x, y) ? 0 : 1;
  });
}

void SetIdentityMatrix(int id) { vectors::Store("SetIdentityMatrix", id, maths::Identity()); }

int IsIdentityMatrix(int id) {
  return vectors::Read<Matrix>("IsIdentityMatrix", id,
                               [](const Matrix& m) { return maths::IsIdentity(m) ? 1 : 0; });
}

float InverseMatrix(int result, int source) {
  float determinant = 0.0f;
  if (const auto found = Fetch("InverseMatrix", Matrices, Operand<Matrix>{result, "result matrix"},
                               Operand<Matrix>{source, "source matrix"})) {
    const auto [to, from] = *found;
    maths::Inverse(*to, *from, &determinant);
  }
  return determinant;
}

void TransposeMatrix(int result, int source) {
  vectors::Unary<Matrix>("TransposeMatrix", result, source,
                         [](const Matrix& m) { return maths::Transpose(m); });
}

void BuildLookAtLHMatrix(int result, int eye, int at, int up) {
  BuildLookAt("BuildLookAtLHMatrix", result, eye, at, up, maths::LookAtLH);
}

void BuildLookAtRHMatrix(int result, int eye, int at, int up) {
  BuildLookAt("BuildLookAtRHMatrix", result, eye, at, up, maths::LookAtRH);
}

void BuildOrthoLHMatrix(int id, float width, float height, float zNear, float zFar) {
  vectors::Store("BuildOrthoLHMatrix", id, maths::OrthoLH(width, height, zNear, zFar));
}

void BuildOrthoRHMatrix(int id, float width, float height, float zNear, float zFar) {
  vectors::Store("BuildOrthoRHMatrix", id, maths::OrthoRH(width, height, zNear, zFar));
}

void BuildPerspectiveLHMatrix(int id, float width, float height, float zNear, float zFar) {
  vectors::Store("BuildPerspectiveLHMatrix", id, maths::PerspectiveLH(width, height, zNear, zFar));
}

void BuildPerspectiveRHMatrix(int id, float width, float height, float zNear, float zFar) {
  vectors::Store("BuildPerspectiveRHMatrix", id, maths::PerspectiveRH(width, height, zNear, zFar));
}

void BuildPerspectiveFovLHMatrix(int id, float fovY, float aspect, float zNear, float zFar) {
  vectors::Store("BuildPerspectiveFovLHMatrix", id,
                 maths::PerspectiveFovLH(fovY, aspect, zNear, zFar));
}

void BuildPerspectiveFovRHMatrix(int id, float fovY, float aspect, float zNear, float zFar) {
  vectors::Store("BuildPerspectiveFovRHMatrix", id,
                 maths::PerspectiveFovRH(fovY, aspect, zNear, zFar));
}

void BuildReflectionMatrix(int id, float a, float b, float c, float d) {
  vectors::Store("BuildReflectionMatrix", id, maths::Reflect({a, b, c, d}));
}

void BuildRotationAxisMatrix(int id, int axis, float angle) {
  if (const auto found = Fetch("BuildRotationAxisMatrix", Matrices, Operand<Matrix>{id, "matrix"},
                               Operand<Vector3>{axis, "rotation axis vector"})) {
    const auto [to, direction] = *found;
    *to = maths::RotationAxis(*direction, angle);
  }
}

void RotateXMatrix(int id, float angle) {
  vectors::Store("RotateXMatrix", id, maths::RotationX(angle));
}

void RotateYMatrix(int id, float angle) {
  vectors::Store("RotateYMatrix", id, maths::RotationY(angle));
}

void RotateZMatrix(int id, float angle) {
  vectors::Store("RotateZMatrix", id, maths::RotationZ(angle));
}

void RotateYawPitchRollMatrix(int id, float yaw, float pitch, float roll) {
  vectors::Store("RotateYawPitchRollMatrix", id, maths::RotationYawPitchRoll(yaw, pitch, roll));
}

void ScaleMatrix(int id, float x, float y, float z) {
  vectors::Store("ScaleMatrix", id, maths::Scaling(x, y, z));
}

void TranslateMatrix(int id, float x, float y, float z) {
  vectors::Store("TranslateMatrix", id, maths::Translation(x, y, z));
}

void GetWorldMatrix(int id) { vectors::Store("GetWorldMatrix", id, maths::Identity()); }

void GetViewMatrix(int id) { vectors::Store("GetViewMatrix", id, vectors::CurrentView()); }

void GetProjectionMatrix(int id) {
  vectors::Store("GetProjectionMatrix", id, vectors::CurrentProjection());
}

}  // namespace vanta
