// The camera table and its lookups.
#include "engine/camera/camera_state.h"

#include "engine/display/services.h"

namespace vanta::camera {

CameraState& State() {
  // The state is allocated once and never deleted, so it stays usable for as long as the program
  // runs.
  static auto& state = *new CameraState;
  return state;
}

gpu::Device* Device() { return display::GetDevice(); }

// Raises no error, unlike FindCamera.
CameraRecord* CameraAt(std::int32_t id) {
  const auto& cameras = State().cameras;
  const auto found = cameras.find(id);
  return found == cameras.end() ? nullptr : found->second.get();
}

CameraRecord* FindCamera(std::int32_t id) {
  // The unsigned cast makes a negative id fail this test too; -1 becomes 4294967295.
  if (static_cast<std::uint32_t>(id) > MaxId) {
    RaiseError(error::CameraNumberInvalid);
    return nullptr;
  }
  CameraRecord* camera = CameraAt(id);
  if (!camera) RaiseError(error::CameraMissing);
  return camera;
}

}  // namespace vanta::camera
