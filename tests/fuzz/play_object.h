// What the model-reader fuzz targets do with an object a reader made: set it up and play it
// for a few updates at `speed` frames an update, so morph frames, keys and bones all run.
#pragma once

#include <memory>

#include "engine/object3d/animate.h"
#include "engine/object3d/setup.h"

namespace vanta::fuzz {

inline void SetUpAndPlay(std::unique_ptr<object3d::Object3D> object, float speed, int updates) {
  if (!object || !object3d::SetUpObject(*object)) return;
  object->playing = true;
  object->speed = speed;
  object->endFrame = object->totalFrames;
  for (int update = 0; update < updates; ++update) object3d::AnimateObject(*object);
}

}  // namespace vanta::fuzz
