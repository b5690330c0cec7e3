// The placement of a terrain grid or particle system in the world: position, rotation in degrees
// (about x, then y, then z) and scale factors, and the world matrix scale x rotation x
// translation rebuilt whenever one of them changes.
#pragma once

#include "engine/shared/maths/types.h"
#include "platform/gpu/gpu.h"

namespace vanta::shared {

struct Placement {
  maths::Vector3 position;
  maths::Vector3 rotation;  // degrees
  maths::Vector3 scale{1, 1, 1};
  maths::Matrix world;

  void Rebuild();
  gpu::Matrix DeviceWorld() const;
};

}  // namespace vanta::shared
