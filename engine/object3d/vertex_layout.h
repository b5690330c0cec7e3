// Where each meaning sits in a mesh's vertex: position, transformed position, normal, point
// size, diffuse and specular colour, up to eight texture-coordinate sets, tangent and binormal,
// decoded from the mesh's flexible vertex format or, when that is 0, its vertex declaration.
//
// This decoder stands in for the mesh helpers' layout decoder (platform/gfxutil) until that is
// in the tree; it reads the device's own format-to-declaration table, so both agree on every
// offset.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/object3d/records.h"

namespace vanta::object3d {

inline constexpr int MaxTexCoordSets = 8;

// Byte offsets from the start of a vertex; -1 where the vertex has no such part.
struct VertexLayout {
  int position = -1, positionT = -1, normal = -1, pointSize = -1, diffuse = -1, specular = -1,
      tangent = -1, binormal = -1;
  std::array<int, MaxTexCoordSets> texCoord = {-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int, MaxTexCoordSets> texCoordFloats = {};  // 1 ... 4 per present set
};

VertexLayout DecodeLayout(const Mesh& mesh);

// The 4-byte value at `offset` of vertex `v` (offset must be present and v in range).
inline float ReadFloat(const Mesh& mesh, std::int32_t v, int offset) {
  float value;
  std::memcpy(&value, mesh.vertices.data() + std::size_t(v) * mesh.vertexStride + offset, 4);
  return value;
}
inline std::uint32_t ReadWord(const Mesh& mesh, std::int32_t v, int offset) {
  std::uint32_t value;
  std::memcpy(&value, mesh.vertices.data() + std::size_t(v) * mesh.vertexStride + offset, 4);
  return value;
}
inline void WriteFloat(Mesh& mesh, std::int32_t v, int offset, float value) {
  std::memcpy(mesh.vertices.data() + std::size_t(v) * mesh.vertexStride + offset, &value, 4);
}
inline void WriteWord(Mesh& mesh, std::int32_t v, int offset, std::uint32_t value) {
  std::memcpy(mesh.vertices.data() + std::size_t(v) * mesh.vertexStride + offset, &value, 4);
}
inline Vector3 ReadVector(const Mesh& mesh, std::int32_t v, int offset) {
  return {ReadFloat(mesh, v, offset), ReadFloat(mesh, v, offset + 4),
          ReadFloat(mesh, v, offset + 8)};
}
inline void WriteVector(Mesh& mesh, std::int32_t v, int offset, const Vector3& value) {
  WriteFloat(mesh, v, offset, value.x);
  WriteFloat(mesh, v, offset + 4, value.y);
  WriteFloat(mesh, v, offset + 8, value.z);
}

}  // namespace vanta::object3d
