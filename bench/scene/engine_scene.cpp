// The scene through the engine's public commands: one object per box, light 0 as the engine
// starts it, one Sync a frame.
#include "bench/open_frames.h"
#include "bench/scene/scene.h"
#include "vanta/vanta.h"

namespace vanta::bench {

namespace {

struct EngineScene {
  int frame = 0;
  int error = 0;

  bool Open(const std::string& picture) {
    WireModules();
    SetErrorSlot(&error);
    if (OpenEngine(1, kWidth, kHeight, 32, nullptr, "scene bench") != 0) return false;
    SetManualSync();
    SetSyncRate(0);
    AutoCameraOff();
    LoadImage(picture.c_str(), 1);
    for (int i = 0; i < kColumns * kRows; ++i) {
      float x, y, z;
      BoxPlace(i, x, y, z);
      MakeObjectBox(i + 1, kBoxSize, kBoxSize, kBoxSize);
      PositionObject(i + 1, x, y, z);
      TextureObject(i + 1, 1);
    }
    SetDirectionalLight(0, kLightDirection[0], kLightDirection[1], kLightDirection[2]);
    PositionCamera(0, 0, 0);
    RotateCamera(0, 0, 0);
    SetCameraFov(kFieldOfView);
    return error == 0;
  }

  void DrawFrame() {
    for (int i = 0; i < kColumns * kRows; ++i) YRotateObject(i + 1, BoxAngle(i, frame));
    ++frame;
    Sync();
    ReadPoint(0, 0);  // waits until GL has drawn the frame
  }
};

}  // namespace

std::function<void()> OpenEngineScene(const std::string& picture) {
  return OpenFrames<EngineScene>(picture);
}

}  // namespace vanta::bench
