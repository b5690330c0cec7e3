// The scene through the peer engine: the grid as one static mesh scene node, the snow from a box
// emitter and the fountain from a point emitter with gravity and fade-out affectors, the scene
// manager drawing everything each frame. The peer's clock is stopped and moved on by the fixed
// step each frame.
#include "bench/open_frames.h"
#include "bench/particles/particle_scene.h"
#include "bench/peer_device.h"

namespace vanta::bench {

namespace {

using namespace irr;

constexpr u32 kStepMs = static_cast<u32>(kStepSeconds * 1000);
constexpr float kSnowSpeed = 3;  // units a second
constexpr u32 kSnowLifeMs = static_cast<u32>((kSnowTop - kSnowFloor) / kSnowSpeed * 1000);

scene::IMesh* MakeGridMesh() {
  auto* buffer = new scene::SMeshBuffer;
  const float cell = kGridSize / kTiles;
  for (int z = 0; z <= kTiles; ++z)
    for (int x = 0; x <= kTiles; ++x) {
      const float wx = static_cast<float>(x) * cell, wz = static_cast<float>(z) * cell;
      float n[3];
      HillNormal(wx, wz, n);
      buffer->Vertices.push_back(video::S3DVertex(wx, HillHeight(wx, wz), wz, n[0], n[1], n[2],
                                                  video::SColor(255, 255, 255, 255),
                                                  static_cast<f32>(x), static_cast<f32>(z)));
    }
  const auto at = [](int x, int z) { return static_cast<u16>(z * (kTiles + 1) + x); };
  for (int z = 0; z < kTiles; ++z)
    for (int x = 0; x < kTiles; ++x)
      for (u16 index : {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1),
                        at(x + 1, z)})
        buffer->Indices.push_back(index);
  buffer->recalculateBoundingBox();
  auto* mesh = new scene::SMesh;
  mesh->addMeshBuffer(buffer);
  buffer->drop();
  mesh->recalculateBoundingBox();
  mesh->setHardwareMappingHint(scene::EHM_STATIC);
  return mesh;
}

// Gives `node` its emitter and an unlit, textured material that does not write depth.
void Equip(scene::IParticleSystemSceneNode* node, scene::IParticleEmitter* emitter,
           video::ITexture* texture, video::E_MATERIAL_TYPE type) {
  node->setEmitter(emitter);
  emitter->drop();
  node->setMaterialTexture(0, texture);
  node->setMaterialFlag(video::EMF_LIGHTING, false);
  node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
  node->setMaterialType(type);
}

struct PeerParticles {
  PeerDevice peer;
  scene::IParticleSystemSceneNode *snow = nullptr, *fountain = nullptr;
  u32 now = 0;

  bool Open(const std::string& picture) {
    video::ITexture* texture = peer.Open(kWidth, kHeight, picture);
    if (!texture) return false;
    scene::IMesh* mesh = MakeGridMesh();
    scene::IMeshSceneNode* grid = peer.Scenes().addMeshSceneNode(mesh);
    mesh->drop();
    grid->setMaterialTexture(0, texture);
    grid->setMaterialFlag(video::EMF_LIGHTING, true);
    MakeSnow(texture);
    MakeFountain(texture);
    peer.AddLight(kLightDirection);
    peer.AddCamera(core::vector3df(kEye[0], kEye[1], kEye[2]),
                   core::vector3df(kLookAt[0], kLookAt[1], kLookAt[2]), kFieldOfView);
    WarmUp();
    return true;
  }

  // Flakes fall kSnowSpeed from kSnowTop to kSnowFloor; the emission rate times that lifetime
  // keeps kFlakes alive. About a pixel across at mid distance, as the engine's flakes are.
  void MakeSnow(video::ITexture* texture) {
    constexpr u32 rate = static_cast<u32>(kFlakes * 1000.0f / kSnowLifeMs);
    const video::SColor white(255, 255, 255, 255);
    const core::dimension2df size(0.25f, 0.25f);
    snow = peer.Scenes().addParticleSystemSceneNode(false);
    Equip(snow,
          snow->createBoxEmitter(core::aabbox3df(0, kSnowTop, 0, kGridSize, kSnowTop, kGridSize),
                                 core::vector3df(0, -kSnowSpeed / 1000, 0), rate, rate, white,
                                 white, kSnowLifeMs, kSnowLifeMs, 20, size, size),
          texture, video::EMT_TRANSPARENT_VERTEX_ALPHA);
  }

  // Sprites thrown up at up to 12 units a second within 45 degrees of the vertical, living one
  // second each: a rate of kFountainSprites a second keeps that many alive.
  void MakeFountain(video::ITexture* texture) {
    const video::SColor colour(255, 255, 180, 60);
    const core::dimension2df size(0.3f, 0.3f);
    fountain = peer.Scenes().addParticleSystemSceneNode(
        false, nullptr, -1,
        core::vector3df(kFountainX, HillHeight(kFountainX, kFountainZ), kFountainZ));
    Equip(fountain,
          fountain->createPointEmitter(core::vector3df(0, 0.012f, 0), kFountainSprites,
                                       kFountainSprites, colour, colour, 1000, 1000, 45, size,
                                       size),
          texture, video::EMT_TRANSPARENT_ADD_COLOR);
    scene::IParticleAffector* const affectors[] = {
        fountain->createGravityAffector(core::vector3df(0, -0.03f, 0), 1000),
        fountain->createFadeOutParticleAffector()};
    for (scene::IParticleAffector* affector : affectors) {
      fountain->addAffector(affector);
      affector->drop();
    }
  }

  // Runs the systems on the stopped clock until the first flakes have melted.
  void WarmUp() {
    ITimer* timer = peer.Device().getTimer();
    timer->stop();
    fountain->updateAbsolutePosition();
    for (now = 0; now < kSnowLifeMs + 1000; now += 10 * kStepMs) {
      timer->setTime(now);
      snow->doParticleSystem(now);
      fountain->doParticleSystem(now);
    }
  }

  void DrawFrame() {
    now += kStepMs;
    peer.Device().getTimer()->setTime(now);
    peer.DrawFrame();
  }
};

}  // namespace

std::function<void()> OpenPeerParticles(const std::string& picture) {
  return OpenFrames<PeerParticles>(picture);
}

}  // namespace vanta::bench
