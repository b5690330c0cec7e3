// OBJ (with MTL) and glTF 2.0 models, read by the platform's scene import, as objects: one frame
// per node (a node with several meshes gets a child frame for each further one), meshes of
// vertex format 274 (338 with vertex colours) with their material and diffuse picture, skin
// weights as bones, and the first animation as the object's animation set.
#pragma once

#include <memory>
#include <string>

#include "engine/object3d/records.h"

namespace vanta::convert {

// Animation frames per second of key time: the engine's default sync rate.
inline constexpr double kFramesPerSecond = 60;

// Null when the file cannot be read or its meshes do not fit the engine's limits.
std::unique_ptr<object3d::Object3D> ReadScene(const std::string& path);

}  // namespace vanta::convert
