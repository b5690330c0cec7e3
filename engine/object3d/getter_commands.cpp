// What programs read back about an object: placement, size, visibility, limbs, playback, and
// where it shows on the screen.
#include <algorithm>
#include <optional>

#include "engine/object3d/object_state.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

// `read` of the object (instances too), or 0 when the id fails its checks.
template <typename Read>
auto Get(int id, Read read) -> decltype(read(std::declval<const Object3D&>())) {
  const Object3D* object = FindObject(id, Instances::Accepted);
  return object ? read(*object) : decltype(read(*object)){};
}

// The object's world position as the device's view, projection and viewport show it (the current
// camera's, once cameras set them); nothing without a device.
struct OnScreen {
  Vector3 point;  // pixel column, row and depth
  maths::Viewport viewport;
  bool Inside() const {
    const auto& v = viewport;
    return point.x >= static_cast<float>(v.x) && point.x < static_cast<float>(v.x + v.width) &&
           point.y >= static_cast<float>(v.y) && point.y < static_cast<float>(v.y + v.height) &&
           point.z >= v.minZ && point.z <= v.maxZ;
  }
};
std::optional<OnScreen> ScreenPoint(const Object3D& object) {
  gpu::Device* device = State().device;
  if (!device) return std::nullopt;
  gpu::Matrix view, projection;
  gpu::Viewport port;
  device->GetTransform(gpu::ts::View, view);
  device->GetTransform(gpu::ts::Projection, projection);
  device->GetViewport(port);
  const auto convert = [](const gpu::Matrix& m) {
    Matrix out;
    std::copy(&m.m[0][0], &m.m[0][0] + 16, &out.m[0][0]);
    return out;
  };
  OnScreen s;
  s.viewport = {port.x, port.y, port.width, port.height, port.minZ, port.maxZ};
  const Vector3 where{object.worldMatrix.m[3][0], object.worldMatrix.m[3][1],
                      object.worldMatrix.m[3][2]};
  s.point =
      maths::Project(where, s.viewport, convert(projection), convert(view), maths::Identity());
  return s;
}

}  // namespace

float ObjectPositionX(int id) {
  return Get(id, [](const Object3D& o) { return o.position.x; });
}
float ObjectPositionY(int id) {
  return Get(id, [](const Object3D& o) { return o.position.y; });
}
float ObjectPositionZ(int id) {
  return Get(id, [](const Object3D& o) { return o.position.z; });
}
float ObjectAngleX(int id) {
  return Get(id, [](const Object3D& o) { return o.rotation.x; });
}
float ObjectAngleY(int id) {
  return Get(id, [](const Object3D& o) { return o.rotation.y; });
}
float ObjectAngleZ(int id) {
  return Get(id, [](const Object3D& o) { return o.rotation.z; });
}

float ObjectSizeX(int id) {
  return Get(id, [](const Object3D& o) { return (o.boxMax.x - o.boxMin.x) * o.scale.x; });
}
float ObjectSizeY(int id) {
  return Get(id, [](const Object3D& o) { return (o.boxMax.y - o.boxMin.y) * o.scale.y; });
}
float ObjectSizeZ(int id) {
  return Get(id, [](const Object3D& o) { return (o.boxMax.z - o.boxMin.z) * o.scale.z; });
}
float ObjectSize(int id) {
  return Get(id, [](const Object3D& o) { return o.size; });
}

int ObjectVisible(int id) {
  return Get(id, [](const Object3D& o) { return o.visible ? 1 : 0; });
}
int ObjectLimbCount(int id) {
  return Get(id, [](const Object3D& o) { return static_cast<int>(o.Geometry().frameList.size()); });
}

float ObjectFrame(int id) {
  return Get(id, [](const Object3D& o) { return o.frame; });
}
float TotalObjectFrames(int id) {
  return Get(id, [](const Object3D& o) { return o.Geometry().totalFrames; });
}
int ObjectPlaying(int id) {
  return Get(id, [](const Object3D& o) { return o.playing ? 1 : 0; });
}
int ObjectLooping(int id) {
  return Get(id, [](const Object3D& o) { return o.looping ? 1 : 0; });
}
float ObjectSpeed(int id) {
  return Get(id, [](const Object3D& o) { return o.speed * 100; });
}

int ObjectInScreen(int id) {
  return Get(id, [](const Object3D& o) {
    const std::optional<OnScreen> s = ScreenPoint(o);
    return s && s->Inside() ? 1 : 0;
  });
}
int ObjectScreenX(int id) {
  return Get(id, [](const Object3D& o) {
    const std::optional<OnScreen> s = ScreenPoint(o);
    return s ? static_cast<int>(s->point.x) : 0;
  });
}
int ObjectScreenY(int id) {
  return Get(id, [](const Object3D& o) {
    const std::optional<OnScreen> s = ScreenPoint(o);
    return s ? static_cast<int>(s->point.y) : 0;
  });
}

}  // namespace vanta
