// Marking the faces a frame draws.
#include "engine/world/visibility.h"

#include <algorithm>
#include <cstring>

#include "engine/world/world_vertex.h"

namespace vanta::world {
namespace {

// Whether a box (engine units) lies wholly outside one of the frustum's planes.
bool Outside(const Frustum& frustum, const Vec3& mins, const Vec3& maxs) {
  for (const auto& p : frustum) {
    const float x = p[0] >= 0 ? maxs[0] : mins[0], y = p[1] >= 0 ? maxs[1] : mins[1],
                z = p[2] >= 0 ? maxs[2] : mins[2];
    if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0) return true;
  }
  return false;
}

bool LeafOutside(const Frustum& frustum, const BspLeaf& leaf) {
  const Vec3 a = EnginePoint({float(leaf.bounds[0]), float(leaf.bounds[1]), float(leaf.bounds[2])});
  const Vec3 b = EnginePoint({float(leaf.bounds[3]), float(leaf.bounds[4]), float(leaf.bounds[5])});
  return Outside(frustum, {std::min(a[0], b[0]), std::min(a[1], b[1]), std::min(a[2], b[2])},
                 {std::max(a[0], b[0]), std::max(a[1], b[1]), std::max(a[2], b[2])});
}

}  // namespace

Frustum FrustumOf(const float m[4][4]) {
  // Each plane is w·column 3 + sign·column j of the matrix.
  const auto plane = [&](float w, int j, float sign) {
    std::array<float, 4> p;
    for (int i = 0; i < 4; ++i) p[static_cast<std::size_t>(i)] = w * m[i][3] + sign * m[i][j];
    return p;
  };
  // left, right, bottom, top, near (z ≥ 0), far (z ≤ w)
  return {plane(1, 0, 1), plane(1, 0, -1), plane(1, 1, 1), plane(1, 1, -1), plane(0, 2, 1), plane(1, 2, -1)};
}

std::int32_t FindLeaf(const BspLevel& level, const Vec3& p) {
  if (level.nodes.empty()) return level.leaves.empty() ? -1 : 0;
  std::int32_t at = 0;
  while (at >= 0) {
    const BspNode& node = level.nodes[static_cast<std::size_t>(at)];
    const BspPlane& plane = level.planes[static_cast<std::size_t>(node.plane)];
    const float side = plane.normal[0] * p[0] + plane.normal[1] * p[1] + plane.normal[2] * p[2] - plane.distance;
    at = node.children[side >= 0 ? 0 : 1];
  }
  return -(at + 1);
}

void Visibility::Reset(const LevelMesh& mesh) {
  marks_.assign(mesh.faces.size(), 0);
  previous_.assign(mesh.faces.size(), 1);
}

bool Visibility::FaceShown(const WorldFace& face, const std::vector<WorldShader>& shaders,
                           const Vec3& eye) const {
  if (face.sky || face.nodraw || face.indexCount == 0) return false;
  if (face.type != BspFaceType::Polygon) return true;
  const ShaderCull cull = face.shader >= 0 ? shaders[static_cast<std::size_t>(face.shader)].cull : ShaderCull::Back;
  const float d = face.normal[0] * (eye[0] - face.point[0]) + face.normal[1] * (eye[1] - face.point[1]) +
                  face.normal[2] * (eye[2] - face.point[2]);
  return cull == ShaderCull::None || (cull == ShaderCull::Back ? d >= 0 : d <= 0);
}

bool Visibility::Update(const BspLevel& level, const LevelMesh& mesh,
                        const std::vector<WorldShader>& shaders, const Vec3& clusterEye,
                        const Vec3& eye, const Frustum& frustum) {
  marks_.swap(previous_);
  std::fill(marks_.begin(), marks_.end(), std::uint8_t{0});
  const std::int32_t leaf = FindLeaf(level, LevelPoint(clusterEye));
  const std::int32_t cluster = leaf >= 0 ? level.leaves[static_cast<std::size_t>(leaf)].cluster : -1;
  for (const BspLeaf& l : level.leaves) {
    if (cluster >= 0 && (l.cluster < 0 || !level.ClusterVisible(cluster, l.cluster))) continue;
    if (LeafOutside(frustum, l)) continue;
    for (std::int32_t i = 0; i < l.leafFaceCount; ++i) {
      const auto f = static_cast<std::size_t>(level.leafFaces[static_cast<std::size_t>(l.firstLeafFace + i)]);
      if (!marks_[f] && FaceShown(mesh.faces[f], shaders, eye)) marks_[f] = 1;
    }
  }
  return marks_ != previous_;
}

}  // namespace vanta::world
