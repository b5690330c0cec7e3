// A render test with a 3D camera: a perspective projection and a view that is a rigid move, so a
// scene laid out in camera space (camera at the origin looking along +z) is given to the device in
// world or object space and the device has to carry it back. Quads face the camera and are drawn
// as two-triangle strips with culling off; their four corners are symmetric about the view axis,
// so lighting that depends only on the distance from the axis is the same at each corner and the
// whole quad shows the value a corner computes.
#pragma once

#include <cmath>
#include <vector>

#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalised(Vec3 a) { return Length(a) > 0 ? a * (1 / Length(a)) : a; }

inline gpu::Matrix Product(const gpu::Matrix& a, const gpu::Matrix& b) {
  gpu::Matrix out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                    a.m[r][3] * b.m[3][c];
  return out;
}
inline gpu::Matrix Translation(Vec3 t) {
  gpu::Matrix m;
  m.m[3][0] = static_cast<float>(t.x);
  m.m[3][1] = static_cast<float>(t.y);
  m.m[3][2] = static_cast<float>(t.z);
  return m;
}
inline gpu::Matrix RotationY(double angle) {
  gpu::Matrix m;
  m.m[0][0] = m.m[2][2] = static_cast<float>(std::cos(angle));
  m.m[0][2] = static_cast<float>(-std::sin(angle));
  m.m[2][0] = static_cast<float>(std::sin(angle));
  return m;
}
inline gpu::Matrix Scaling(double s) {
  gpu::Matrix m;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = static_cast<float>(s);
  return m;
}
// (x, y, z, w) * m.
inline std::array<double, 4> Apply(const std::array<double, 4>& v, const gpu::Matrix& m) {
  std::array<double, 4> out{};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) out[c] += v[k] * m.m[k][c];
  return out;
}

class SceneTest : public RenderTest {
 protected:
  static constexpr double kViewAngle = 0.5;
  static constexpr Vec3 kViewShift{3, -2, 7};
  static constexpr double kFocal = 4;  // camera-space x / z and y / z times this is NDC

  void SetUp() override {
    RenderTest::SetUp();
    // world -> camera: turn, then shift; camera -> world undoes both.
    view = Product(RotationY(kViewAngle), Translation(kViewShift));
    viewInverse = Product(Translation(kViewShift * -1), RotationY(-kViewAngle));
    ASSERT_EQ(device->SetTransform(gpu::ts::View, view), gpu::Result::Ok);
    gpu::Matrix projection;  // near 1, far 100, depth 0..1
    projection.m[0][0] = projection.m[1][1] = static_cast<float>(kFocal);
    projection.m[2][2] = 100.0f / 99.0f;
    projection.m[2][3] = 1.0f;
    projection.m[3][2] = -100.0f / 99.0f;
    projection.m[3][3] = 0.0f;
    ASSERT_EQ(device->SetTransform(gpu::ts::Projection, projection), gpu::Result::Ok);
    SetWorld(1.0);
    Set(gpu::rs::CullMode, gpu::cull::None);
  }

  // World matrix 0: a uniform scale, a turn and a shift.
  void SetWorld(double scale) {
    world = Product(Product(Scaling(scale), RotationY(-0.3)), Translation({-1, 0.5, 2}));
    worldInverse = Product(Product(Translation({1, -0.5, -2}), RotationY(0.3)), Scaling(1 / scale));
    ASSERT_EQ(device->SetTransform(gpu::ts::World(0), world), gpu::Result::Ok);
  }

  Vec3 ToWorld(Vec3 camera, double w = 1) const {
    const auto v = Apply({camera.x, camera.y, camera.z, w}, viewInverse);
    return {v[0], v[1], v[2]};
  }
  Vec3 ToObject(Vec3 camera) const {
    const auto v = Apply({camera.x, camera.y, camera.z, 1}, Product(viewInverse, worldInverse));
    return {v[0], v[1], v[2]};
  }
  // The unit object-space normal whose camera-space image points along `camera`.
  Vec3 NormalToObject(Vec3 camera) const {
    const gpu::Matrix worldView = Product(world, view);
    Vec3 n;  // camera * transpose(worldView)
    n.x = Dot(camera, {worldView.m[0][0], worldView.m[0][1], worldView.m[0][2]});
    n.y = Dot(camera, {worldView.m[1][0], worldView.m[1][1], worldView.m[1][2]});
    n.z = Dot(camera, {worldView.m[2][0], worldView.m[2][1], worldView.m[2][2]});
    return Normalised(n);
  }
  // A camera-space plane (a, b, c, d) as the world-space plane that clips the same points.
  std::array<float, 4> PlaneToWorld(const std::array<double, 4>& camera) const {
    std::array<float, 4> plane{};
    for (int r = 0; r < 4; ++r) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += view.m[r][k] * camera[k];
      plane[r] = static_cast<float>(sum);
    }
    return plane;
  }

  // The camera-space point at `depth` under a pixel (D3D pixel centres sit on integers).
  static Vec3 PointAt(int x, int y, double depth) {
    const double ndcX = 2.0 * x / kWidth - 1, ndcY = 1 - 2.0 * y / kHeight;
    return {ndcX * depth / kFocal, ndcY * depth / kFocal, depth};
  }

  template <typename Vertex>
  void DrawStrip(const std::vector<Vertex>& strip, std::uint32_t fvf) {
    ASSERT_EQ(device->SetFVF(fvf), gpu::Result::Ok);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip,
                                      static_cast<std::uint32_t>(strip.size() - 2), strip.data(),
                                      sizeof(Vertex)),
              gpu::Result::Ok);
  }

  // Corners of the camera-facing quad at depth z, half-size h, in strip order.
  static std::vector<Vec3> QuadCorners(double z, double h) {
    return {{-h, h, z}, {h, h, z}, {-h, -h, z}, {h, -h, z}};
  }

  gpu::Matrix view, viewInverse, world, worldInverse;
};

}  // namespace vanta::test
