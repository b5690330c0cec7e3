// 3D Studio (.3ds) files as objects, converted in memory: each triangle mesh object of the editor
// chunk becomes a frame (named as in the file) carrying a mesh of vertex format 274, indexed,
// with normals made from the faces; its first face material's colours and diffuse picture go on
// the mesh. The file's z-up axes become the engine's y-up ones (second and third swapped), each
// face's corners reversed to keep its front. Keyframer animation is not read.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/object3d/records.h"

namespace vanta::convert {

// Null when the file is not a 3DS file, is broken or holds no triangle mesh.
std::unique_ptr<object3d::Object3D> Read3ds(std::span<const std::uint8_t> bytes);

}  // namespace vanta::convert
