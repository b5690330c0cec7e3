// The peer engine as the whole-scene benchmarks drive it: an OpenGL window, one picture as a
// texture, one white directional light over a quarter ambient light, one camera, and frames
// that wait until GL has drawn them. Include only from sources built as C++17 (the peer's
// headers are).
#pragma once

#include <GL/gl.h>
#include <irrlicht.h>

#include <string>

namespace vanta::bench {

class PeerDevice {
 public:
  PeerDevice() = default;
  PeerDevice(const PeerDevice&) = delete;
  PeerDevice& operator=(const PeerDevice&) = delete;
  ~PeerDevice() {
    if (device_) device_->drop();
  }

  // Opens a width x height window and loads `picture`: its texture, or null on failure.
  irr::video::ITexture* Open(int width, int height, const std::string& picture) {
    using namespace irr;
    device_ = createDevice(video::EDT_OPENGL, core::dimension2d<u32>(width, height), 32, false,
                           false, false, nullptr);
    if (!device_) return nullptr;
    aspect_ = static_cast<f32>(width) / static_cast<f32>(height);
    return device_->getVideoDriver()->getTexture(picture.c_str());
  }

  irr::IrrlichtDevice& Device() { return *device_; }
  irr::scene::ISceneManager& Scenes() { return *device_->getSceneManager(); }

  void AddLight(const float (&direction)[3]) {
    using namespace irr;
    scene::ILightSceneNode* light = Scenes().addLightSceneNode();
    video::SLight data = light->getLightData();
    data.Type = video::ELT_DIRECTIONAL;
    data.DiffuseColor = video::SColorf(1, 1, 1);
    light->setLightData(data);
    light->setRotation(core::vector3df(direction[0], direction[1], direction[2])
                           .getHorizontalAngle());
    Scenes().setAmbientLight(video::SColorf(0.25f, 0.25f, 0.25f));
  }

  // A camera at `eye` looking at `at`, seeing 1 ... 3000 units ahead.
  void AddCamera(const irr::core::vector3df& eye, const irr::core::vector3df& at,
                 float fovDegrees) {
    irr::scene::ICameraSceneNode* camera = Scenes().addCameraSceneNode(nullptr, eye, at);
    camera->setFOV(fovDegrees * irr::core::DEGTORAD);
    camera->setAspectRatio(aspect_);
    camera->setNearValue(1);
    camera->setFarValue(3000);
  }

  // Clears to navy, draws every scene node and waits until GL has drawn the frame.
  void DrawFrame() {
    irr::video::IVideoDriver* driver = device_->getVideoDriver();
    device_->run();
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 128));
    Scenes().drawAll();
    driver->endScene();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }

 private:
  irr::IrrlichtDevice* device_ = nullptr;
  irr::f32 aspect_ = 1;
};

}  // namespace vanta::bench
