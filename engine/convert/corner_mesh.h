// Meshes as the Quake-family character formats make them: one vertex per triangle corner
// (vertex format 274, no indices), texture coordinates per corner, positions per frame with
// normals made from the faces, and each frame a morph frame when there are two or more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object3d/records.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert {

struct Corner {
  std::uint32_t vertex = 0;  // the file's vertex at this corner
  float u = 0, v = 0;
};

// Fills `positions` with every file vertex's position at `frame` in the engine's axes, and
// `name` with the frame's name; false when the frame cannot be read.
using FramePositions = std::function<bool(std::int32_t frame, std::vector<object3d::Vector3>& positions,
                                          std::string& name)>;

// Reads a pose at the cursor: a 16-byte name, then `vertexCount` packed vertices of 4 bytes
// (x, y, z, normal index), each position translate + scale × byte with the file's second and
// third axes swapped. False when the file is shorter.
bool ReadPackedPose(gfxutil::ByteReader& in, std::size_t vertexCount, const float scale[3],
                    const float translate[3], std::vector<object3d::Vector3>& positions,
                    std::string& name);

// The mesh; null when a frame fails, a corner names a vertex the frame lacks, or the frames
// would need more than the model bound allows.
std::unique_ptr<object3d::Mesh> CornerMesh(const std::vector<Corner>& corners, std::int32_t frames,
                                           const FramePositions& positions);

// An object of one frame named `name` carrying `mesh`; null when `mesh` is.
std::unique_ptr<object3d::Object3D> OneMeshObject(std::string name,
                                                  std::unique_ptr<object3d::Mesh> mesh);

}  // namespace vanta::convert
