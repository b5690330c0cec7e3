// Making, deleting and choosing cameras, automatic placement and image targets.
#include "engine/camera/commands.h"
#include "engine/camera/lifecycle.h"
#include "engine/camera/render_target.h"
#include "vanta/camera.h"

namespace vanta {

using namespace camera;

void MakeCamera(int id) {
  if (static_cast<std::uint32_t>(id) > MaxId) {
    RaiseError(error::CameraNumberInvalid);
    return;
  }
  if (id == 0) {
    RaiseError(error::CameraZero);
    return;
  }
  if (CameraAt(id)) {
    RaiseError(error::CameraExists);
    return;
  }
  auto made = std::make_unique<CameraRecord>();
  SetUpCamera(id, *made);
  State().cameras.emplace(id, std::move(made));
}

void DeleteCamera(int id) {
  CameraRecord* camera = FindCamera(id);
  if (!camera) return;
  if (id == 0) {
    RaiseError(error::CameraZero);
    return;
  }
  ReleaseImageTarget(*camera);
  State().cameras.erase(id);
  // Commands without a number go back to camera 0 rather than to a camera that is gone.
  if (State().current == id) State().current = 0;
}

void SetCurrentCamera(int id) {
  if (!FindCamera(id)) return;
  State().current = id;
}

void AutoCameraOn() { State().autoPlacement = true; }
void AutoCameraOff() { State().autoPlacement = false; }

void SetCameraToImage(int id, int image, int width, int height, int type) {
  CameraRecord* camera = FindCamera(id);
  if (!camera) return;
  if (static_cast<std::uint32_t>(image) - 1u > MaxId - 1u) {
    RaiseError(error::ImageNumberInvalid);
    return;
  }
  if (camera->target.image >= 1) return;  // it has a target already
  MakeImageTarget(*camera, {image, type, width, height});
}
void SetCameraToImage(int id, int image, int width, int height) {
  SetCameraToImage(id, image, width, height, 0);
}

}  // namespace vanta
