// A level's drawable surfaces, built once at load: every vertex in engine units, every face as a
// range of a triangle list (polygons and meshes from their mesh vertices, patches tessellated),
// and the faces gathered into groups that share a texture key and a lightmap, so that a frame
// draws each group that has a visible face once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/bsp_file.h"
#include "engine/world/world_vertex.h"

namespace vanta::world {

// Patches beyond this many generated vertices in a level get the fewest steps.
inline constexpr std::size_t kMaxPatchVertices = 4u << 20;

struct WorldFace {
  BspFaceType type{};
  std::int32_t textureKey = -1;  // a texture ≥ 0, −1 none, −(shader + 2) for a shader face
  std::int32_t shader = -1;
  std::int32_t lightmap = -1;
  std::uint32_t firstIndex = 0, indexCount = 0;  // into LevelMesh::indices
  Vec3 normal{}, point{};                         // the face's plane, engine units (polygons)
  bool sky = false, nodraw = false, solid = true;
};

struct FaceGroup {
  std::int32_t textureKey = -1, lightmap = -1;
  std::vector<std::uint32_t> faces;
  std::uint32_t indexCount = 0;  // of all its faces
};

struct LevelMesh {
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangle lists
  std::vector<WorldFace> faces;         // one per level face
  std::vector<FaceGroup> groups;        // by ascending texture key, then lightmap
};

// What a face's texture resolves to: its key and shader (see WorldFace).
struct FaceLook {
  std::int32_t textureKey = -1, shader = -1;
  bool sky = false, nonsolid = false;
};

// Builds the mesh of `level`; `looks` holds what each of the level's textures resolved to.
LevelMesh BuildLevelMesh(const BspLevel& level, const std::vector<FaceLook>& looks);

}  // namespace vanta::world
