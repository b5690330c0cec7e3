// The camera module's state: the camera records by id (kept in ascending id order, which is the
// order the frame draws them in), the current camera of the commands without an id, the camera
// being drawn, the depth-stencil surface that cameras drawing into images share, and the checks
// every command runs on its camera id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/shared/maths/maths.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::camera {

using maths::Matrix;
using maths::Vector3;

// A camera drawing into an image: the image it fills and how (type 1 draws into a render target
// of its own and copies each finished frame into the image with black made transparent; other
// types draw into the image itself, in A8R8G8B8 for type 2 and the screen's format otherwise).
struct ImageTarget {
  std::int32_t image = 0;  // 0: the camera draws on the screen
  std::int32_t type = 0;
  std::int32_t width = 0, height = 0;
  gpu::Texture* renderTexture = nullptr;  // type 1 only
  bool drawn = false;                     // type 1: renderTexture holds a frame to copy
};

struct CameraRecord {
  Matrix projection = maths::Identity(), view = maths::Identity();
  Vector3 look{0, 0, 1}, up{0, 1, 0}, right{1, 0, 0};
  Vector3 position;
  gpu::Viewport fullViewport, viewport;
  ImageTarget target;
  bool backdropOn = false;
  Colour backdropColour = 0xFF000080u;
  bool freeFlight = false;
  Matrix freeFlightMatrix = maths::Identity();
  float angleX = 0, angleY = 0, angleZ = 0;  // degrees
  float aspect = 1, fixedAspect = 0;
  float fieldOfView = 61.962135f;  // vertical, degrees
  float nearRange = 1, farRange = 3000;
  bool orderXYZ = true;
  bool customMatrices = false;
  std::int32_t clipMode = 0;  // 0 off, 1 clip plane, 2 mirror plane
  maths::Plane clipPlane;
};

struct CameraState {
  std::map<std::int32_t, std::unique_ptr<CameraRecord>> cameras;
  std::int32_t current = 0;    // the camera commands without an id act on
  std::int32_t rendered = -1;  // the camera being drawn, -1 between frames
  gpu::Surface* sharedDepth = nullptr;  // for cameras drawing into images
  std::uint32_t sharedDepthWidth = 0, sharedDepthHeight = 0;
  bool targetBound = false;  // an image target is bound in place of the screen
  bool clipOn = false;       // clip plane 0 is enabled on the device
  gpu::Viewport screenViewport;  // the device's viewport before the passes, for 2D after them
  bool autoPlacement = true;
  bool firstObject = true;  // the first object built switches the current camera's backdrop on
  bool constructed = false;
  CoreData* core = nullptr;
};

CameraState& State();
gpu::Device* Device();  // the display's device, or null

namespace error {
inline constexpr int CameraNumberInvalid = 7201, CameraExists = 7202, CameraMissing = 7203,
                     CameraZero = 7205, ImageNumberInvalid = 501;
}

inline constexpr std::uint32_t MaxId = 22000000u;

// The camera `id`: 7201 for an id above 22 000 000 (or negative), 7203 for a missing one; null
// then.
CameraRecord* FindCamera(std::int32_t id);
CameraRecord* CameraAt(std::int32_t id);  // no error raised

}  // namespace vanta::camera
