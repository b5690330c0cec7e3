// The camera services in use: the camera module's once connected, else the identity camera at
// the origin seeing the whole screen.
#include "engine/collision/camera_source.h"

#include "engine/core/core_state.h"

namespace vanta::collision {

namespace {

CameraView IdentityCamera() {
  CameraView view;
  const CoreData& d = core::Data();
  view.viewport.width = static_cast<std::uint32_t>(d.ScreenWidth > 0 ? d.ScreenWidth : 0);
  view.viewport.height = static_cast<std::uint32_t>(d.ScreenHeight > 0 ? d.ScreenHeight : 0);
  return view;
}

const CameraServices Default{
    [](std::int32_t) { return false; },
    [](std::int32_t) { return maths::Vector3{}; },
    [](std::int32_t, const maths::Vector3&) {},
    IdentityCamera,
};

CameraServices& Connected() {
  static CameraServices services = Default;
  return services;
}

bool& IsConnected() {
  static bool connected = false;
  return connected;
}

}  // namespace

void ConnectCameras(const CameraServices& services) {
  const bool complete = services.exists && services.position && services.place && services.current;
  IsConnected() = complete;
  Connected() = complete ? services : Default;
}

bool CamerasConnected() { return IsConnected(); }

const CameraServices& Cameras() { return Connected(); }

}  // namespace vanta::collision
