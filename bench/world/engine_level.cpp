// The level through the engine's commands: LoadWorld, and camera 0 placed and pointed each frame.
#include "bench/world/world.h"
#include "vanta/vanta.h"

namespace vanta::bench {

namespace {

constexpr float kScale = 0.029f;  // level units to engine units; the level's z is the engine's y

}  // namespace

PathFrame OpenEngineLevel(const LevelPoint& start, double& loadMs) {
  WireModules();
  if (OpenEngine(1, kWidth, kHeight, 32, nullptr, "world bench") != 0) return {};
  SetManualSync();
  SetSyncRate(0);
  AutoCameraOff();
  loadMs = MillisecondsOf([] { LoadWorld(kArchive.c_str(), kLevel.c_str()); });
  if (!WorldLoaded()) return {};
  SetCameraRange(0, 1 * kScale, 4000 * kScale);
  SetCameraFov(0, kFieldOfView);
  return [start](int frame) {
    LevelPoint eye, target;
    CameraOnPath(start, frame, eye, target);
    PositionCamera(0, eye.x * kScale, eye.z * kScale, eye.y * kScale);
    PointCamera(0, target.x * kScale, target.z * kScale, target.y * kScale);
    Sync();
    ReadPoint(0, 0);  // waits until GL has drawn the frame
  };
}

}  // namespace vanta::bench
