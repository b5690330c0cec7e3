// Where cameras are, how they are turned and where they look.
#include "engine/camera/commands.h"
#include "vanta/camera.h"

namespace vanta {

using namespace camera;

// Each getter reads its field through ReadCamera, so a camera that fails its checks gives 0 rather
// than an error, and a caller cannot tell that apart from a real 0.
float CameraPositionX(int id) { return ReadCamera(id, [](auto& c) { return c.position.x; }); }
// The overloads without a number read the current camera, the one SetCurrentCamera chose, or
// camera 0 after the chosen one was deleted.
float CameraPositionX() { return CameraPositionX(Current()); }
float CameraPositionY(int id) { return ReadCamera(id, [](auto& c) { return c.position.y; }); }
float CameraPositionY() { return CameraPositionY(Current()); }
float CameraPositionZ(int id) { return ReadCamera(id, [](auto& c) { return c.position.z; }); }
float CameraPositionZ() { return CameraPositionZ(Current()); }
// Angles are the stored degrees; in free flight RebuildView recomputes them from the matrix, so
// they follow the last rebuild.
float CameraAngleX(int id) { return ReadCamera(id, [](auto& c) { return c.angleX; }); }
float CameraAngleX() { return CameraAngleX(Current()); }
float CameraAngleY(int id) { return ReadCamera(id, [](auto& c) { return c.angleY; }); }
float CameraAngleY() { return CameraAngleY(Current()); }
float CameraAngleZ(int id) { return ReadCamera(id, [](auto& c) { return c.angleZ; }); }
float CameraAngleZ() { return CameraAngleZ(Current()); }
// The look direction is an axis set by RebuildView, not a point, and holds as of the camera's last
// change.
float CameraLookX(int id) { return ReadCamera(id, [](auto& c) { return c.look.x; }); }
float CameraLookX() { return CameraLookX(Current()); }
float CameraLookY(int id) { return ReadCamera(id, [](auto& c) { return c.look.y; }); }
float CameraLookY() { return CameraLookY(Current()); }
float CameraLookZ(int id) { return ReadCamera(id, [](auto& c) { return c.look.z; }); }
float CameraLookZ() { return CameraLookZ(Current()); }

}  // namespace vanta
