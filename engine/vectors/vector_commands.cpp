// The commands on 2-, 3- and 4-vectors. The commands every kind has are written once as
// templates and stamped out per kind; the few that belong to one kind follow.
#include "engine/shared/maths/maths.h"
#include "engine/vectors/command_forms.h"
#include "engine/vectors/links.h"
#include "vanta/vectors.h"

namespace vanta {

namespace {

using maths::Matrix;
using maths::Vector2;
using maths::Vector3;
using maths::Vector4;
using vectors::Fetch;
using vectors::Operand;

constexpr vectors::Family Vectors = vectors::Family::Vector;

// result = f(a, b, c).
template <class V, class F>
void Ternary(const char* command, int result, int a, int b, int c, F f) {
  if (const auto found =
          Fetch(command, Vectors, Operand<V>{result, "result vector"}, Operand<V>{a, "vector a"},
                Operand<V>{b, "vector b"}, Operand<V>{c, "vector c"})) {
    const auto [to, x, y, z] = *found;
    *to = f(*x, *y, *z);
  }
}

// result = f(a, b, c, d).
template <class V, class F>
void Quaternary(const char* command, int result, int a, int b, int c, int d, F f) {
  if (const auto found =
          Fetch(command, Vectors, Operand<V>{result, "result vector"}, Operand<V>{a, "vector a"},
                Operand<V>{b, "vector b"}, Operand<V>{c, "vector c"}, Operand<V>{d, "vector d"})) {
    const auto [to, x, y, z, w] = *found;
    *to = f(*x, *y, *z, *w);
  }
}

// result = f(source, matrix); a missing matrix counts as a missing vector operand (7801).
template <class V, class F>
void ThroughMatrix(const char* command, int result, int source, int matrix, F f) {
  if (const auto found =
          Fetch(command, Vectors, Operand<V>{result, "result vector"},
                Operand<V>{source, "source vector"}, Operand<Matrix>{matrix, "matrix"})) {
    const auto [to, from, m] = *found;
    *to = f(*from, *m);
  }
}

template <class V>
void Add(const char* command, int result, int a, int b) {
  vectors::Binary<V>(command, result, a, b, [](const V& x, const V& y) { return y + x; });
}
template <class V>
void Subtract(const char* command, int result, int a, int b) {
  vectors::Binary<V>(command, result, a, b, [](const V& x, const V& y) { return x - y; });
}
template <class V>
void Maximize(const char* command, int result, int a, int b) {
  vectors::Binary<V>(command, result, a, b, maths::Maximize<V>);
}
template <class V>
void Minimize(const char* command, int result, int a, int b) {
  vectors::Binary<V>(command, result, a, b, maths::Minimize<V>);
}
template <class V>
void Lerp(const char* command, int result, int a, int b, float s) {
  vectors::Binary<V>(command, result, a, b,
                     [s](const V& x, const V& y) { return maths::Lerp(x, y, s); });
}
template <class V>
void Multiply(const char* command, int id, float s) {
  vectors::Update<V>(command, id, [s](const V& v) { return v * s; });
}
// The reciprocal is taken once, so s = 0 gives infinities (or NaN for 0 components).
template <class V>
void Divide(const char* command, int id, float s) {
  Multiply<V>(command, id, 1.0f / s);
}
template <class V>
int IsEqual(const char* command, int a, int b) {
  return vectors::ReadPair<V>(command, a, b, [](const V& x, const V& y) { return x == y ? 1 : 0; });
}
template <class V>
int IsNotEqual(const char* command, int a, int b) {
  return vectors::ReadPair<V>(command, a, b, [](const V& x, const V& y) { return x == y ? 0 : 1; });
}
template <class V>
void BaryCentric(const char* command, int result, int a, int b, int c, float f, float g) {
  Ternary<V>(command, result, a, b, c, [f, g](const V& x, const V& y, const V& z) {
    return maths::BaryCentric(x, y, z, f, g);
  });
}
template <class V>
void CatmullRom(const char* command, int result, int a, int b, int c, int d, float s) {
  Quaternary<V>(command, result, a, b, c, d,
                [s](const V& p0, const V& p1, const V& p2, const V& p3) {
                  return maths::CatmullRom(p0, p1, p2, p3, s);
                });
}
template <class V>
void Hermite(const char* command, int result, int a, int b, int c, int d, float s) {
  Quaternary<V>(command, result, a, b, c, d,
                [s](const V& p1, const V& t1, const V& p2, const V& t2) {
                  return maths::Hermite(p1, t1, p2, t2, s);
                });
}
template <class V>
void Normalize(const char* command, int result, int source) {
  vectors::Unary<V>(command, result, source, maths::Normalize<V>);
}
template <class V>
void Scale(const char* command, int result, int source, float s) {
  vectors::Unary<V>(command, result, source, [s](const V& v) { return v * s; });
}
template <class V>
float Length(const char* command, int id) {
  return vectors::Read<V>(command, id, maths::Length<V>);
}
template <class V>
float LengthSquared(const char* command, int id) {
  return vectors::Read<V>(command, id, maths::LengthSquared<V>);
}
template <class V>
float Dot(const char* command, int a, int b) {
  return vectors::ReadPair<V>(command, a, b,
                              [](const V& x, const V& y) { return maths::Dot(x, y); });
}

template <class V>
float X(const char* command, int id) {
  return vectors::Read<V>(command, id, [](const V& v) { return v.x; });
}
template <class V>
float Y(const char* command, int id) {
  return vectors::Read<V>(command, id, [](const V& v) { return v.y; });
}
template <class V>
float Z(const char* command, int id) {
  return vectors::Read<V>(command, id, [](const V& v) { return v.z; });
}

}  // namespace

// The commands every kind has, for kind N.
#define VANTA_VECTOR_COMMANDS(N)                                                                \
  void CopyVector##N(int destination, int source) {                                             \
    vectors::Copy<Vector##N>("CopyVector" #N, destination, source);                             \
  }                                                                                             \
  void AddVector##N(int result, int a, int b) { Add<Vector##N>("AddVector" #N, result, a, b); } \
  void SubtractVector##N(int result, int a, int b) {                                            \
    Subtract<Vector##N>("SubtractVector" #N, result, a, b);                                     \
  }                                                                                             \
  void MultiplyVector##N(int id, float s) { Multiply<Vector##N>("MultiplyVector" #N, id, s); }  \
  void DivideVector##N(int id, float s) { Divide<Vector##N>("DivideVector" #N, id, s); }        \
  int IsEqualVector##N(int a, int b) { return IsEqual<Vector##N>("IsEqualVector" #N, a, b); }   \
  int IsNotEqualVector##N(int a, int b) {                                                       \
    return IsNotEqual<Vector##N>("IsNotEqualVector" #N, a, b);                                  \
  }                                                                                             \
  float GetXVector##N(int id) { return X<Vector##N>("GetXVector" #N, id); }                     \
  float GetYVector##N(int id) { return Y<Vector##N>("GetYVector" #N, id); }                     \
  void GetBaryCentricCoordinatesVector##N(int result, int a, int b, int c, float f, float g) {  \
    BaryCentric<Vector##N>("GetBaryCentricCoordinatesVector" #N, result, a, b, c, f, g);        \
  }                                                                                             \
  void CatmullRomVector##N(int result, int a, int b, int c, int d, float s) {                   \
    CatmullRom<Vector##N>("CatmullRomVector" #N, result, a, b, c, d, s);                        \
  }                                                                                             \
  void HermiteVector##N(int result, int a, int b, int c, int d, float s) {                      \
    Hermite<Vector##N>("HermiteVector" #N, result, a, b, c, d, s);                              \
  }                                                                                             \
  void LinearInterpolationVector##N(int result, int a, int b, float s) {                        \
    Lerp<Vector##N>("LinearInterpolationVector" #N, result, a, b, s);                           \
  }                                                                                             \
  void MaximizeVector##N(int result, int a, int b) {                                            \
    Maximize<Vector##N>("MaximizeVector" #N, result, a, b);                                     \
  }                                                                                             \
  void MinimizeVector##N(int result, int a, int b) {                                            \
    Minimize<Vector##N>("MinimizeVector" #N, result, a, b);                                     \
  }                                                                                             \
  void NormalizeVector##N(int result, int source) {                                             \
    Normalize<Vector##N>("NormalizeVector" #N, result, source);                                 \
  }                                                                                             \
  void ScaleVector##N(int result, int source, float s) {                                        \
    Scale<Vector##N>("ScaleVector" #N, result, source, s);                                      \
  }                                                                                             \
  float GetLengthVector##N(int id) { return Length<Vector##N>("GetLengthVector" #N, id); }      \
  float GetLengthSquaredVector##N(int id) {                                                     \
    return LengthSquared<Vector##N>("GetLengthSquaredVector" #N, id);                           \
  }

VANTA_VECTOR_COMMANDS(2)
VANTA_VECTOR_COMMANDS(3)
VANTA_VECTOR_COMMANDS(4)

#undef VANTA_VECTOR_COMMANDS

void SetVector2(int id, float x, float y) { vectors::Store("SetVector2", id, Vector2{x, y}); }
void SetVector3(int id, float x, float y, float z) {
  vectors::Store("SetVector3", id, Vector3{x, y, z});
}
void SetVector4(int id, float x, float y, float z, float w) {
  vectors::Store("SetVector4", id, Vector4{x, y, z, w});
}

float GetZVector3(int id) { return Z<Vector3>("GetZVector3", id); }
float GetZVector4(int id) { return Z<Vector4>("GetZVector4", id); }
float GetWVector4(int id) {
  return vectors::Read<Vector4>("GetWVector4", id, [](const Vector4& v) { return v.w; });
}

float DotProductVector2(int a, int b) { return Dot<Vector2>("DotProductVector2", a, b); }
float DotProductVector3(int a, int b) { return Dot<Vector3>("DotProductVector3", a, b); }

float GetCCWVector2(int a, int b) {
  return vectors::ReadPair<Vector2>("GetCCWVector2", a, b, maths::Ccw);
}

void CrossProductVector3(int result, int a, int b) {
  vectors::Binary<Vector3>("CrossProductVector3", result, a, b, maths::Cross);
}

void TransformVectorCoordinates2(int result, int source, int matrix) {
  ThroughMatrix<Vector2>(
      "TransformVectorCoordinates2", result, source, matrix,
      [](const Vector2& v, const Matrix& m) { return maths::TransformCoord(v, m); });
}
void TransformVectorCoordinates3(int result, int source, int matrix) {
  ThroughMatrix<Vector3>(
      "TransformVectorCoordinates3", result, source, matrix,
      [](const Vector3& v, const Matrix& m) { return maths::TransformCoord(v, m); });
}
void TransformVectorNormalCoordinates3(int result, int source, int matrix) {
  ThroughMatrix<Vector3>("TransformVectorNormalCoordinates3", result, source, matrix,
                         maths::TransformNormal);
}
void TransformVectorCoordinates4(int result, int source, int matrix) {
  ThroughMatrix<Vector4>("TransformVectorCoordinates4", result, source, matrix, maths::Transform);
}

void ProjectVector3(int result, int source, int projection, int view, int world) {
  if (const auto found =
          Fetch("ProjectVector3", Vectors, Operand<Vector3>{result, "result vector"},
                Operand<Vector3>{source, "source vector"},
                Operand<Matrix>{projection, "projection matrix"},
                Operand<Matrix>{view, "view matrix"}, Operand<Matrix>{world, "world matrix"})) {
    const auto [to, from, p, v, w] = *found;
    *to = maths::Project(*from, vectors::CurrentViewport(), *p, *v, *w);
  }
}

}  // namespace vanta
