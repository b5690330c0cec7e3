// MDL alias models (vertex-animated characters of the Quake family): version 6 files ("IDPO")
// and the version that keeps their layout with 16-bit coordinate and triangle records ("MDL3").
// One mesh of three vertices per triangle, vertex format 274, the file's z-up axes made y-up
// (second and third swapped), normals made from the faces, one morph frame per frame the header
// counts (the first pose of a frame group). The skins inside the file are not read; the mesh
// names no picture. Other MDL kinds (skeletal models, later versions) are refused.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/object3d/records.h"

namespace vanta::convert {

// The object the file holds; null when it is not an MDL file of those kinds or is broken.
std::unique_ptr<object3d::Object3D> ReadMdl(std::span<const std::uint8_t> bytes);

}  // namespace vanta::convert
