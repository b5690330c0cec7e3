// The camera module: numbered cameras (camera 0 always exists), each with its place, angles or
// free-flight matrix, projection, viewport, backdrop, clip plane and optional image target, and
// the camera passes through which every frame draws them in ascending id order.
//
// Records survive a device refresh: only their device objects (image targets, the shared depth
// surface) are released, and they are made again the next time the camera draws.
#include "engine/camera/module.h"

#include "engine/camera/lifecycle.h"
#include "engine/camera/passes.h"
#include "engine/camera/render_target.h"
#include "engine/camera/view.h"
#include "engine/core/errors.h"
#include "engine/vectors/links.h"

namespace vanta::camera {

namespace {

maths::Matrix CurrentView() {
  const CameraRecord* camera = CameraAt(State().current);
  return camera ? camera->view : maths::Identity();
}
maths::Matrix CurrentProjection() {
  const CameraRecord* camera = CameraAt(State().current);
  return camera ? camera->projection : maths::Identity();
}

void ReleaseDeviceObjects() {
  for (auto& [id, camera] : State().cameras) ReleaseImageTarget(*camera);
  ReleaseSharedDepth();
  State().targetBound = false;
}

void Construct() {
  if (!Device()) ShowRuntimeError("Failed to access D3D for camera DLL");
  MakeMainCamera();
  State().firstObject = true;
  vectors::BindCameraMatrices(CurrentView, CurrentProjection);
}

void Destruct() {
  ReleaseDeviceObjects();
  vectors::BindCameraMatrices(nullptr, nullptr);
  CoreData* core = State().core;
  State() = {};
  State().core = core;
}

void PassCoreData(CoreData* data) {
  State().core = data;
  // Camera 0 was set up before the screen's size was known here.
  if (CameraRecord* main = CameraAt(0)) SetUpCamera(0, *main);
}

void Refresh(int mode) {
  if (mode == 0) ReleaseDeviceObjects();
}

}  // namespace

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Camera];
  e.Constructor2 = [](core::Handle, core::Handle) { Construct(); };
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  table.frame.CameraPassStart = PassStart;
  table.frame.CameraPassEnd = PassEnd;
  table.frame.CurrentCamera = RenderedCamera;
}

}  // namespace vanta::camera
