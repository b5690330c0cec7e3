// The engine's side: the terrain as a polygon object of eight limbs, the movers in the automatic
// step (sliding), the frame's two collision hooks, and PickObject through a camera connected to
// the collision module.
#include <cmath>

#include "bench/collision/scene.h"
#include "bench/collision/worlds.h"
#include "engine/collision/camera_source.h"
#include "engine/core/module_table.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/setup.h"
#include "vanta/vanta.h"

namespace vanta::bench {

namespace {

constexpr int kTerrain = 1, kFirstMover = 2;
constexpr std::uint32_t kPositionOnly = 0x002;

std::int32_t errorSlot = 0;

maths::Vector3 V(const Point& p) { return {p[0], p[1], p[2]}; }

collision::CameraView Camera() {
  collision::CameraView view;
  view.position = V(kEye);
  view.view = maths::LookAtLH(V(kEye), V(kLookAt), {0, 1, 0});
  view.projection = maths::PerspectiveFovLH(
      kFieldOfView, static_cast<float>(kWidth) / static_cast<float>(kHeight), 1, 3000);
  view.viewport = {0, 0, kWidth, kHeight, 0, 1};
  return view;
}

void BuildTerrain() {
  for (int strip = 0; strip < kStrips; ++strip) {
    const TerrainStrip s = MakeTerrainStrip(strip);
    auto mesh = object3d::NewMesh(kPositionOnly, static_cast<std::int32_t>(s.vertices.size()),
                                  static_cast<std::int32_t>(s.indices.size()));
    const object3d::VertexLayout layout = object3d::DecodeLayout(*mesh);
    for (std::size_t v = 0; v < s.vertices.size(); ++v)
      object3d::WriteVector(*mesh, static_cast<std::int32_t>(v), layout.position, V(s.vertices[v]));
    mesh->indices = s.indices;
    object3d::StoreMesh(strip + 1, std::move(mesh));
    if (strip == 0)
      MakeObjectFromMesh(kTerrain, 1);
    else
      AddLimb(kTerrain, strip, strip + 1);
  }
  object3d::ComputeObjectBounds(*object3d::ObjectAt(kTerrain));
  SetObjectCollisionToPolygons(kTerrain);
}

}  // namespace

void BuildVantaWorld() {
  WireModules();
  SetErrorSlot(&errorSlot);
  collision::ConnectCameras({
      [](std::int32_t id) { return id == 0; },
      [](std::int32_t) { return V(kEye); },
      [](std::int32_t, const maths::Vector3&) {},
      Camera,
  });
  BuildTerrain();
  for (int i = 0; i < kMovers; ++i) {
    const int id = kFirstMover + i;
    if (MoverIsBall(i))
      MakeObjectSphere(id, 2 * kMoverRadius, 6, 6);
    else
      MakeObjectBox(id, 2 * kMoverRadius, 2 * kMoverRadius, 2 * kMoverRadius);
    const Point p = MoverPosition(i, 0);
    PositionObject(id, p[0], p[1], p[2]);
    AutomaticObjectCollision(id, kMoverRadius, 0);
  }
  core::Modules().frame.ObjectCollisionRecord();
}

int VantaFrame(int frame) {
  for (int i = 0; i < kMovers; ++i) {
    const Point p = MoverPosition(i, frame);
    PositionObject(kFirstMover + i, p[0], p[1], p[2]);
  }
  core::Modules().frame.ObjectCollisionResolve();
  core::Modules().frame.ObjectCollisionRecord();
  int picked = 0;
  for (const auto& pixel : PickPixels(frame))
    picked += PickObject(pixel[0], pixel[1], kTerrain, kTerrain) == kTerrain;
  return picked;
}

}  // namespace vanta::bench
