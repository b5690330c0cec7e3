// MD2 models (vertex-animated characters): one mesh of three vertices per triangle, vertex format
// 274, with one morph frame per frame of the file and normals made from the faces.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/object3d/records.h"

namespace vanta::convert {

// The object the file holds; null when it is not an MD2 file of version 8 or is broken.
std::unique_ptr<object3d::Object3D> ReadMd2(std::span<const std::uint8_t> bytes);

}  // namespace vanta::convert
