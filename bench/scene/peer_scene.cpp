// The scene through the peer engine's OpenGL driver: one cube scene node per box, a directional
// light node, the scene manager drawing everything each frame.
#include <vector>

#include "bench/open_frames.h"
#include "bench/peer_device.h"
#include "bench/scene/scene.h"

namespace vanta::bench {

namespace {

using namespace irr;

struct PeerScene {
  PeerDevice peer;
  std::vector<scene::IMeshSceneNode*> boxes;
  int frame = 0;

  bool Open(const std::string& picture) {
    video::ITexture* texture = peer.Open(kWidth, kHeight, picture);
    if (!texture) return false;
    for (int i = 0; i < kColumns * kRows; ++i) {
      float x, y, z;
      BoxPlace(i, x, y, z);
      scene::IMeshSceneNode* box =
          peer.Scenes().addCubeSceneNode(kBoxSize, nullptr, -1, core::vector3df(x, y, z));
      box->setMaterialTexture(0, texture);
      box->setMaterialFlag(video::EMF_LIGHTING, true);
      boxes.push_back(box);
    }
    peer.AddLight(kLightDirection);
    peer.AddCamera(core::vector3df(0, 0, 0), core::vector3df(0, 0, 1), kFieldOfView);
    return true;
  }

  void DrawFrame() {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      boxes[i]->setRotation(core::vector3df(0, BoxAngle(static_cast<int>(i), frame), 0));
    ++frame;
    peer.DrawFrame();
  }
};

}  // namespace

std::function<void()> OpenPeerScene(const std::string& picture) {
  return OpenFrames<PeerScene>(picture);
}

}  // namespace vanta::bench
