// Gathering the surfaces a movement can touch and sweeping through them.
#include "engine/world/level_collision.h"

#include <algorithm>
#include <cmath>

namespace vanta::world {
namespace {

// An axis-aligned box in level units. Meets is true when it overlaps a node's or leaf's bounds,
// with touching counted; those bounds hold mins at 0 to 2 and maxs at 3 to 5.
struct LevelBox {
  Vec3 mins, maxs;
  bool Meets(const Box& b) const {
    for (std::size_t i = 0; i < 3; ++i)
      if (maxs[i] < float(b[i]) || mins[i] > float(b[i + 3])) return false;
    return true;
  }
};

// The box (level units) an ellipsoid can reach moving from `from` to `to` with slides, which
// never carry it further than the movement's length in the ellipsoid's scaled space.
LevelBox ReachOf(const Vec3& from, const Vec3& to, const Vec3& radii) {
  const float length = std::sqrt((to[0] - from[0]) * (to[0] - from[0]) + (to[1] - from[1]) * (to[1] - from[1]) +
                                 (to[2] - from[2]) * (to[2] - from[2]));
  const float largest = std::max({radii[0], radii[1], radii[2]});
  const float smallest = std::min({radii[0], radii[1], radii[2]});
  // Scaling by the radii makes the movement at most length / smallest long, and mapping back
  // stretches it by at most largest. The sphere's own radius and the stand-off are added on top.
  // For radii (16, 16, 32) and length 10, the reach is 10·32/16 + 32·1.001 = 52.032 engine units
  // around the start.
  const float reach = length * largest / smallest + largest * (1 + kStandOff);
  const Vec3 a = LevelPoint(from);
  const float r = reach / kLevelScale;
  return {{a[0] - r, a[1] - r, a[2] - r}, {a[0] + r, a[1] + r, a[2] + r}};
}

class Gatherer {
 public:
  Gatherer(LoadedLevel& level, const LevelBox& box, const Vec3& radii, std::vector<Triangle>& out)
      : level_(level), box_(box), radii_(radii), out_(out) {}

  void Walk(std::vector<std::int32_t>& stack) {
    const BspLevel& bsp = level_.bsp;
    // Each walk gets a new stamp so that a face listed in several leaves is added only once. If
    // the stamp wrapped to zero without clearing, faces stamped long ago could match it and be
    // skipped.
    if (++level_.collisionStamp == 0) {  // wrapped: no face may keep an old stamp
      std::fill(level_.collisionStamps.begin(), level_.collisionStamps.end(), 0u);
      level_.collisionStamp = 1;
    }
    // A negative child is a leaf, numbered −(leaf + 1): −1 is leaf 0 and −3 is leaf 2. A level
    // with no nodes is walked as leaf 0 alone.
    stack.assign(1, bsp.nodes.empty() ? -1 : 0);
    while (!stack.empty()) {
      const std::int32_t at = stack.back();
      stack.pop_back();
      if (at < 0) {
        const auto leaf = static_cast<std::size_t>(-(at + 1));
        // Leaf numbers beyond the leaf list are ignored.
        if (leaf < bsp.leaves.size()) AddLeaf(bsp.leaves[leaf]);
        continue;
      }
      const BspNode& node = bsp.nodes[static_cast<std::size_t>(at)];
      // A subtree whose bounds miss the reach box is skipped whole.
      if (!box_.Meets(node.bounds)) continue;
      stack.push_back(node.children[0]);
      stack.push_back(node.children[1]);
    }
  }

 private:
  void AddLeaf(const BspLeaf& leaf) {
    if (!box_.Meets(leaf.bounds)) return;
    const BspLevel& bsp = level_.bsp;
    for (std::int32_t i = 0; i < leaf.leafFaceCount; ++i) {
      const auto f = static_cast<std::size_t>(bsp.leafFaces[static_cast<std::size_t>(leaf.firstLeafFace + i)]);
      // The stamp is set before the type and solid test, so a rejected face is not looked at again
      // in this walk either.
      if (level_.collisionStamps[f] == level_.collisionStamp) continue;
      level_.collisionStamps[f] = level_.collisionStamp;
      const WorldFace& face = level_.mesh.faces[f];
      if (face.solid && (face.type == BspFaceType::Polygon || face.type == BspFaceType::Patch)) AddFace(face);
    }
  }

  void AddFace(const WorldFace& face) {
    const auto& indices = level_.mesh.indices;
    // Only whole triangles are taken, and division by the radii puts each vertex in the unit
    // sphere's space. Meshes and other face types never collide.
    for (std::uint32_t i = face.firstIndex; i + 3 <= face.firstIndex + face.indexCount; i += 3) {
      Triangle t;
      for (std::size_t k = 0; k < 3; ++k) {
        const float* p = level_.mesh.vertices[indices[i + k]].position;
        t[k] = {p[0] / radii_[0], p[1] / radii_[1], p[2] / radii_[2]};
      }
      out_.push_back(t);
    }
  }

  LoadedLevel& level_;
  LevelBox box_;
  Vec3 radii_;
  std::vector<Triangle>& out_;
};

}  // namespace

SweepResult MoveThroughLevel(LoadedLevel& level, const Vec3& from, const Vec3& to, const Vec3& radii) {
  // A non-positive radius means no collision: the mover goes straight to `to` and reports no hit.
  if (radii[0] <= 0 || radii[1] <= 0 || radii[2] <= 0) return {to, false};
  std::vector<Triangle>& triangles = level.collisionTriangles;
  // The level's triangle and stack vectors are reused from move to move, so they are cleared here
  // rather than made anew.
  triangles.clear();
  Gatherer(level, ReachOf(from, to, radii), radii, triangles).Walk(level.collisionStack);
  const Vec3 start{from[0] / radii[0], from[1] / radii[1], from[2] / radii[2]};
  const Vec3 movement{(to[0] - from[0]) / radii[0], (to[1] - from[1]) / radii[1], (to[2] - from[2]) / radii[2]};
  SweepResult result = SweepUnitSphere(start, movement, triangles, kMaxSlides);
  // The result is scaled back from the unit sphere's space to engine units.
  result.position = {result.position[0] * radii[0], result.position[1] * radii[1], result.position[2] * radii[2]};
  return result;
}

}  // namespace vanta::world
