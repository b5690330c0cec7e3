// The scene through the engine's public commands: one grid, one snow system, one fountain, one
// Sync a frame.
#include "bench/open_frames.h"
#include "bench/particles/particle_scene.h"
#include "vanta/vanta.h"

namespace vanta::bench {

namespace {

struct EngineParticles {
  int error = 0;

  bool Open(const std::string& picture) {
    WireModules();
    SetErrorSlot(&error);
    if (OpenEngine(1, kWidth, kHeight, 32, nullptr, "particles bench") != 0) return false;
    SetManualSync();
    SetSyncRate(0);
    AutoCameraOff();
    LoadImage(picture.c_str(), 1);
    MakeTerrain();
    // Flakes start at half the box's height above its centre, which sits a quarter of the height
    // below the given y, and melt 5 units below that centre.
    const float height = 2 * (kSnowTop - kSnowFloor - 5);
    CreateSnowParticles(1, 1, kFlakes, kGridSize / 2, kSnowFloor + 5 + height / 4, kGridSize / 2,
                        kGridSize, height, kGridSize);
    MakeFountain();
    SetDirectionalLight(0, kLightDirection[0], kLightDirection[1], kLightDirection[2]);
    PositionCamera(kEye[0], kEye[1], kEye[2]);
    PointCamera(kLookAt[0], kLookAt[1], kLookAt[2]);
    SetCameraFov(kFieldOfView);
    return error == 0;
  }

  void MakeTerrain() {
    CreateMatrix(1, kGridSize, kGridSize, kTiles, kTiles);
    const float cell = kGridSize / kTiles;
    for (int z = 0; z <= kTiles; ++z)
      for (int x = 0; x <= kTiles; ++x) {
        const float wx = static_cast<float>(x) * cell, wz = static_cast<float>(z) * cell;
        float normal[3];
        HillNormal(wx, wz, normal);
        SetMatrixHeight(1, x, z, HillHeight(wx, wz));
        SetMatrixNormal(1, x, z, normal[0], normal[1], normal[2]);
      }
    SetMatrixTexture(1, 1, 1, 1);
  }

  // Sprites start with a quarter of a full fade, so each lives 200 frames; launching
  // kFountainSprites / 200 a frame keeps kFountainSprites alive once the first have died. The
  // snow waits (hidden systems freeze) while the fountain fills.
  void MakeFountain() {
    constexpr int LifeFrames = 200;
    CreateParticles(2, 1, 256, 3.0f);
    PositionParticles(2, kFountainX, HillHeight(kFountainX, kFountainZ), kFountainZ);
    SetParticleColor(2, 255, 180, 60);
    SetParticleFloor(2, 0);
    SetParticleLife(2, 25);
    SetParticleEmissionCount(2, kFountainSprites / LifeFrames);
    HideParticles(1);
    for (int frame = 0; frame < LifeFrames; ++frame) Sync();
    ShowParticles(1);
  }

  void DrawFrame() {
    Sync();
    ReadPoint(0, 0);  // waits until GL has drawn the frame
  }
};

}  // namespace

std::function<void()> OpenEngineParticles(const std::string& picture) {
  return OpenFrames<EngineParticles>(picture);
}

}  // namespace vanta::bench
