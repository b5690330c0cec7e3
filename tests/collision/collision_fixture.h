// The collision suites' base: the object suites' fixture (modules wired, error slot watched,
// objects gone after each test), the two collision frame hooks, and a camera module stand-in
// the tests place and aim.
#pragma once

#include <cmath>

#include "engine/collision/camera_source.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {

// Cameras 0 ... 3 exist; camera 0 is the current one.
struct TestCameras {
  static inline maths::Vector3 positions[4];
  static inline bool deleted[4];
  static inline collision::CameraView view;
  static inline int placed = 0;  // how often collision put a camera somewhere

  static void Connect() {
    for (auto& p : positions) p = {};
    for (bool& d : deleted) d = false;
    placed = 0;
    collision::ConnectCameras({
        [](std::int32_t id) { return id >= 0 && id < 4 && !deleted[id]; },
        [](std::int32_t id) { return positions[id]; },
        [](std::int32_t id, const maths::Vector3& p) {
          positions[id] = p;
          ++placed;
        },
        [] { return view; },
    });
  }
  // Camera 0 at `eye` looking along +z, with a vertical field of view `fov` (radians) over a
  // `width` x `height` viewport.
  static void Aim(const maths::Vector3& eye, float fov, std::uint32_t width, std::uint32_t height) {
    positions[0] = eye;
    view.position = eye;
    view.view = maths::LookAtLH(eye, eye + maths::Vector3{0, 0, 1}, {0, 1, 0});
    view.projection = maths::PerspectiveFovLH(
        fov, static_cast<float>(width) / static_cast<float>(height), 1.0f, 3000.0f);
    view.viewport = {0, 0, width, height, 0, 1};
  }
};

class CollisionTest : public ObjectTest {
 protected:
  void TearDown() override {
    collision::ConnectCameras({});
    ObjectTest::TearDown();
  }
  // One frame of the automatic step: resolve early in the frame, record after it.
  static void Resolve() { core::Modules().frame.ObjectCollisionResolve(); }
  static void Record() { core::Modules().frame.ObjectCollisionRecord(); }

  static maths::Vector3 Position(int id) {
    return {ObjectPositionX(id), ObjectPositionY(id), ObjectPositionZ(id)};
  }
  static maths::Vector3 HitVector() {
    return {GetObjectCollisionX(), GetObjectCollisionY(), GetObjectCollisionZ()};
  }
};

inline void ExpectNear(const maths::Vector3& got, const maths::Vector3& want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace vanta::test
