#include "engine/shared/placement.h"

#include <cstring>

#include "engine/shared/maths/matrix.h"

namespace vanta::shared {

void Placement::Rebuild() {
  constexpr float Radians = 0.017453292f;
  const maths::Matrix rotate =
      maths::Multiply(maths::Multiply(maths::RotationX(rotation.x * Radians),
                                      maths::RotationY(rotation.y * Radians)),
                      maths::RotationZ(rotation.z * Radians));
  world = maths::Multiply(maths::Multiply(maths::Scaling(scale.x, scale.y, scale.z), rotate),
                          maths::Translation(position.x, position.y, position.z));
}

gpu::Matrix Placement::DeviceWorld() const {
  gpu::Matrix out;
  std::memcpy(out.m, world.m, sizeof out.m);
  return out;
}

}  // namespace vanta::shared
