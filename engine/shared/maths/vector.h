// Vector arithmetic shared by 2-, 3- and 4-vectors: component-wise operators, dot products and
// lengths, normalisation, and the interpolation family (lerp, barycentric, Catmull-Rom,
// Hermite). All inline: these sit in the inner loops of the 3D modules.
#pragma once

#include <cmath>

#include "engine/shared/maths/types.h"

namespace vanta::maths {

template <class V>
inline constexpr bool IsVector = false;
template <>
inline constexpr bool IsVector<Vector2> = true;
template <>
inline constexpr bool IsVector<Vector3> = true;
template <>
inline constexpr bool IsVector<Vector4> = true;

template <class V>
concept AnyVector = IsVector<V>;

// f applied to each pair of components.
template <class F>
constexpr Vector2 ZipWith(const Vector2& a, const Vector2& b, F f) {
  return {f(a.x, b.x), f(a.y, b.y)};
}
template <class F>
constexpr Vector3 ZipWith(const Vector3& a, const Vector3& b, F f) {
  return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z)};
}
template <class F>
constexpr Vector4 ZipWith(const Vector4& a, const Vector4& b, F f) {
  return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z), f(a.w, b.w)};
}

constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr float Dot(const Vector4& a, const Vector4& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

template <AnyVector V>
constexpr V operator+(const V& a, const V& b) {
  return ZipWith(a, b, [](float p, float q) { return p + q; });
}
template <AnyVector V>
constexpr V operator-(const V& a, const V& b) {
  return ZipWith(a, b, [](float p, float q) { return p - q; });
}
template <AnyVector V>
constexpr V operator*(const V& v, float s) {
  return ZipWith(v, v, [s](float p, float) { return p * s; });
}
template <AnyVector V>
constexpr V operator*(float s, const V& v) {
  return v * s;
}
template <AnyVector V>
constexpr V operator-(const V& v) {
  return v * -1.0f;
}

template <AnyVector V>
constexpr V Scale(const V& v, float s) {
  return v * s;
}
template <AnyVector V>
constexpr V Minimize(const V& a, const V& b) {
  return ZipWith(a, b, [](float p, float q) { return p < q ? p : q; });
}
template <AnyVector V>
constexpr V Maximize(const V& a, const V& b) {
  return ZipWith(a, b, [](float p, float q) { return p > q ? p : q; });
}

template <AnyVector V>
constexpr float LengthSquared(const V& v) {
  return Dot(v, v);
}
template <AnyVector V>
inline float Length(const V& v) {
  return std::sqrt(Dot(v, v));
}
// The zero vector normalises to itself.
template <AnyVector V>
inline V Normalize(const V& v) {
  const float length = Length(v);
  return length == 0.0f ? V{} : v * (1.0f / length);
}

constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The z component of the cross product of (a, 0) and (b, 0): positive when b lies
// counter-clockwise of a.
constexpr float Ccw(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// a + s (b - a).
template <AnyVector V>
constexpr V Lerp(const V& a, const V& b, float s) {
  return a + (b - a) * s;
}
// a + f (b - a) + g (c - a): a at (0, 0), b at (1, 0), c at (0, 1).
template <AnyVector V>
constexpr V BaryCentric(const V& a, const V& b, const V& c, float f, float g) {
  return a + (b - a) * f + (c - a) * g;
}
// The Catmull-Rom spline through p0 ... p3 between p1 (s = 0) and p2 (s = 1).
template <AnyVector V>
constexpr V CatmullRom(const V& p0, const V& p1, const V& p2, const V& p3, float s) {
  const float s2 = s * s, s3 = s2 * s;
  return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
         0.5f;
}
// The cubic from position p1 with tangent t1 (s = 0) to position p2 with tangent t2 (s = 1).
template <AnyVector V>
constexpr V Hermite(const V& p1, const V& t1, const V& p2, const V& t2, float s) {
  const float s2 = s * s, s3 = s2 * s;
  return p1 * (2.0f * s3 - 3.0f * s2 + 1.0f) + t1 * (s3 - 2.0f * s2 + s) +
         p2 * (3.0f * s2 - 2.0f * s3) + t2 * (s3 - s2);
}

}  // namespace vanta::maths
