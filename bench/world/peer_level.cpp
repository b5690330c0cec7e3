// The level through the peer engine's OpenGL driver and its own level loader: the maps and
// textures archives added to its file system, the level mesh loaded and put in an octree scene
// node (as the peer's own level example does), a camera node placed and pointed each frame.
#include <GL/gl.h>
#include <irrlicht.h>

#include <memory>

#include "bench/world/world.h"

namespace vanta::bench {

namespace {

using namespace irr;

struct PeerLevel {
  IrrlichtDevice* device = nullptr;
  video::IVideoDriver* driver = nullptr;
  scene::ISceneManager* scenes = nullptr;
  scene::ICameraSceneNode* camera = nullptr;
  LevelPoint start;

  ~PeerLevel() {
    if (device) device->drop();
  }

  bool Load() {
    io::IFileSystem* files = device->getFileSystem();
    const std::string folder = kArchive.substr(0, kArchive.rfind('/') + 1);
    if (!files->addFileArchive(kArchive.c_str()) || !files->addFileArchive((folder + "pak4-textures.pk3").c_str()))
      return false;
    scene::IAnimatedMesh* mesh = scenes->getMesh(("maps/" + kLevel + ".bsp").c_str());
    if (!mesh) return false;
    scenes->addOctreeSceneNode(mesh->getMesh(0), nullptr, -1, 1024);
    return true;
  }

  // The peer keeps the level's units and exchanges its y and z axes.
  static core::vector3df Peer(const LevelPoint& p) { return {p.x, p.z, p.y}; }

  bool Open(double& loadMs) {
    device = createDevice(video::EDT_OPENGL, core::dimension2d<u32>(kWidth, kHeight), 32, false,
                          false, false, nullptr);
    if (!device) return false;
    driver = device->getVideoDriver();
    scenes = device->getSceneManager();
    bool loaded = false;
    loadMs = MillisecondsOf([&] { loaded = Load(); });
    if (!loaded) return false;
    camera = scenes->addCameraSceneNode();
    camera->setFOV(kFieldOfView * core::DEGTORAD);
    camera->setAspectRatio(static_cast<f32>(kWidth) / kHeight);
    camera->setNearValue(1);
    camera->setFarValue(4000);
    return true;
  }

  void DrawFrame(int frame) {
    LevelPoint eye, target;
    CameraOnPath(start, frame, eye, target);
    camera->setPosition(Peer(eye));
    camera->setTarget(Peer(target));
    device->run();
    driver->beginScene(true, true, video::SColor(255, 32, 40, 48));
    scenes->drawAll();
    driver->endScene();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits until GL has drawn it
  }
};

}  // namespace

PathFrame OpenPeerLevel(const LevelPoint& start, double& loadMs) {
  auto level = std::make_shared<PeerLevel>();
  level->start = start;
  if (!level->Open(loadMs)) return {};
  return [level](int frame) { level->DrawFrame(frame); };
}

}  // namespace vanta::bench
