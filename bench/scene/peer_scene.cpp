// The scene through the peer engine's OpenGL driver: one cube scene node per box, a directional
// light node, the scene manager drawing everything each frame.
#include <GL/gl.h>
#include <irrlicht.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/scene/scene.h"

namespace vanta::bench {

namespace {

using namespace irr;

struct PeerScene {
  IrrlichtDevice* device = nullptr;
  video::IVideoDriver* driver = nullptr;
  scene::ISceneManager* scenes = nullptr;
  std::vector<scene::IMeshSceneNode*> boxes;
  int frame = 0;

  ~PeerScene() {
    if (device) device->drop();
  }

  bool Open(const std::string& picture) {
    device = createDevice(video::EDT_OPENGL, core::dimension2d<u32>(kWidth, kHeight), 32, false,
                          false, false, nullptr);
    if (!device) return false;
    driver = device->getVideoDriver();
    scenes = device->getSceneManager();
    video::ITexture* texture = driver->getTexture(picture.c_str());
    if (!texture) return false;
    for (int i = 0; i < kColumns * kRows; ++i) {
      float x, y, z;
      BoxPlace(i, x, y, z);
      scene::IMeshSceneNode* box =
          scenes->addCubeSceneNode(kBoxSize, nullptr, -1, core::vector3df(x, y, z));
      box->setMaterialTexture(0, texture);
      box->setMaterialFlag(video::EMF_LIGHTING, true);
      boxes.push_back(box);
    }
    scene::ILightSceneNode* light = scenes->addLightSceneNode();
    video::SLight data = light->getLightData();
    data.Type = video::ELT_DIRECTIONAL;
    data.DiffuseColor = video::SColorf(1, 1, 1);
    light->setLightData(data);
    const core::vector3df direction(kLightDirection[0], kLightDirection[1], kLightDirection[2]);
    light->setRotation(direction.getHorizontalAngle());
    scenes->setAmbientLight(video::SColorf(0.25f, 0.25f, 0.25f));
    scene::ICameraSceneNode* camera =
        scenes->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
    camera->setFOV(kFieldOfView * core::DEGTORAD);
    camera->setAspectRatio(static_cast<f32>(kWidth) / kHeight);
    camera->setNearValue(1);
    camera->setFarValue(3000);
    return true;
  }

  void DrawFrame() {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      boxes[i]->setRotation(core::vector3df(0, BoxAngle(static_cast<int>(i), frame), 0));
    ++frame;
    device->run();
    driver->beginScene(true, true, video::SColor(255, 0, 0, 128));
    scenes->drawAll();
    driver->endScene();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits until GL has drawn it
  }
};

}  // namespace

std::function<void()> OpenPeerScene(const std::string& picture) {
  auto scene = std::make_shared<PeerScene>();
  if (!scene->Open(picture)) return {};
  return [scene] { scene->DrawFrame(); };
}

}  // namespace vanta::bench
