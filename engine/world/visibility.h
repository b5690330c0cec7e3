// Which faces of a level a frame draws: the leaf the eye is in gives its cluster; every leaf of
// a cluster visible from it (by the level's cluster bit vectors) whose box meets the view
// frustum marks its faces, less sky and no-draw faces and polygons that face away from the eye.
// Marks live in arrays sized once per level, so a frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/world/bsp_file.h"
#include "engine/world/level_mesh.h"
#include "engine/world/shader_script.h"

namespace vanta::world {

// Six planes (a, b, c, d) with a·x + b·y + c·z + d ≥ 0 inside, in engine units.
using Frustum = std::array<std::array<float, 4>, 6>;

// The frustum of a row-vector view × projection product (clip depth 0 … w).
Frustum FrustumOf(const float viewProjection[4][4]);

// The leaf a point in level units lies in (front side when normal · p − distance ≥ 0).
std::int32_t FindLeaf(const BspLevel& level, const Vec3& levelPoint);

class Visibility {
 public:
  // Sizes the marks for `mesh`'s faces; every face starts hidden.
  void Reset(const LevelMesh& mesh);
  // Marks the faces of the clusters seen from `clusterEye` that face `eye` inside `frustum`
  // (engine units); true when the marks differ from those of the previous call.
  bool Update(const BspLevel& level, const LevelMesh& mesh, const std::vector<WorldShader>& shaders,
              const Vec3& clusterEye, const Vec3& eye, const Frustum& frustum);
  bool Visible(std::uint32_t face) const { return marks_[face] != 0; }

 private:
  bool FaceShown(const WorldFace& face, const std::vector<WorldShader>& shaders, const Vec3& eye) const;
  std::vector<std::uint8_t> marks_, previous_;
};

}  // namespace vanta::world
