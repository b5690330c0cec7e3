// The world module's level file: a BSP file of versions 46 and 47 (magic "IBSP", 17 lumps) read
// into plain arrays in the file's own units and axes. Every lump is checked to lie inside the file
// and to hold whole records, and every index a record holds (planes, children, faces, vertices,
// mesh vertices, brushes, textures, clusters) is checked against the array it points into, so
// code that walks the arrays needs no checks of its own. Nothing is allocated beyond the size of
// the lumps themselves. Node children always have higher indices than their node, so descending
// the tree ends. Lumps 12 (effects) and 15 (light volumes) are not read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vanta::world {

enum class BspError { None, NotBsp, WrongVersion, Truncated, Corrupt };

using Vec3 = std::array<float, 3>;
using Box = std::array<std::int32_t, 6>;  // mins x, y, z, maxs x, y, z

struct BspTexture {
  std::string name;
  std::int32_t flags = 0, contents = 0;
};
struct BspPlane {
  Vec3 normal{};
  float distance = 0;
};
struct BspNode {
  std::int32_t plane = 0;
  std::array<std::int32_t, 2> children{};  // front, back; a negative child is leaf −(child + 1)
  Box bounds{};
};
struct BspLeaf {
  std::int32_t cluster = 0, area = 0;
  Box bounds{};
  std::int32_t firstLeafFace = 0, leafFaceCount = 0;
  std::int32_t firstLeafBrush = 0, leafBrushCount = 0;
};
struct BspModel {
  Vec3 mins{}, maxs{};
  std::int32_t firstFace = 0, faceCount = 0, firstBrush = 0, brushCount = 0;
};
struct BspBrush {
  std::int32_t firstSide = 0, sideCount = 0, texture = 0;
};
struct BspBrushSide {
  std::int32_t plane = 0, texture = 0;
};
struct BspVertex {
  Vec3 position{};
  std::array<float, 2> surface{}, lightmap{};
  Vec3 normal{};
  std::array<std::uint8_t, 4> rgba{};
};
enum class BspFaceType : std::int32_t { Polygon = 1, Patch = 2, Mesh = 3, Billboard = 4 };
struct BspFace {
  std::int32_t texture = 0, effect = 0;
  BspFaceType type{};
  std::int32_t firstVertex = 0, vertexCount = 0;
  std::int32_t firstMeshVertex = 0, meshVertexCount = 0;
  std::int32_t lightmap = -1;  // −1 when the file's index is outside the lightmap lump
  std::array<std::int32_t, 2> lightmapStart{}, lightmapSize{};
  Vec3 lightmapOrigin{};
  std::array<Vec3, 2> lightmapVectors{};  // for patches: the bounding box
  Vec3 normal{};
  std::array<std::int32_t, 2> patchSize{};
};

inline constexpr std::size_t kLightmapSide = 128;
inline constexpr std::size_t kLightmapBytes = kLightmapSide * kLightmapSide * 3;

struct BspLevel {
  std::int32_t version = 0;
  std::string entities;
  std::vector<BspTexture> textures;
  std::vector<BspPlane> planes;
  std::vector<BspNode> nodes;
  std::vector<BspLeaf> leaves;
  std::vector<std::int32_t> leafFaces, leafBrushes;
  std::vector<BspModel> models;
  std::vector<BspBrush> brushes;
  std::vector<BspBrushSide> brushSides;
  std::vector<BspVertex> vertices;
  std::vector<std::int32_t> meshVertices;  // relative to their face's first vertex
  std::vector<BspFace> faces;
  std::vector<std::uint8_t> lightmaps;  // kLightmapBytes each, RGB rows
  std::int32_t clusterCount = 0, clusterBytes = 0;
  std::vector<std::uint8_t> visibility;  // clusterCount × clusterBytes bits; empty: all visible

  std::size_t LightmapCount() const { return lightmaps.size() / kLightmapBytes; }
  // Whether cluster `to` can be seen from cluster `from` (both valid, or negative: seen).
  bool ClusterVisible(std::int32_t from, std::int32_t to) const;
};

// Reads a level from the bytes of a BSP file; nullopt and `error` when it is not one or fails a
// check.
std::optional<BspLevel> ReadBspLevel(std::span<const std::uint8_t> bytes, BspError* error = nullptr);

}  // namespace vanta::world
