// libFuzzer target for the BSP reader: any bytes give no level, or a level whose every index
// points inside its arrays; walking them all lets the sanitizer catch any that does not. The
// level's drawable surfaces are built too (patches tessellated), and every index they hold must
// reach a vertex.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/world/bsp_file.h"
#include "engine/world/level_mesh.h"

using namespace vanta::world;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Descends from the root as a point search does, always to the front; must end at a leaf.
void DescendTree(const BspLevel& level) {
  if (level.nodes.empty()) return;
  std::int32_t index = 0;
  for (std::size_t steps = 0; index >= 0; ++steps) {
    Require(steps <= level.nodes.size());
    const BspNode& node = level.nodes.at(static_cast<std::size_t>(index));
    (void)level.planes.at(static_cast<std::size_t>(node.plane));
    index = node.children[steps % 2];
  }
  (void)level.leaves.at(static_cast<std::size_t>(-(index + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto level = ReadBspLevel({data, size});
  if (!level) return 0;
  DescendTree(*level);
  for (const BspLeaf& leaf : level->leaves) {
    for (std::int32_t i = 0; i < leaf.leafFaceCount; ++i) {
      const BspFace& face = level->faces.at(static_cast<std::size_t>(level->leafFaces.at(
          static_cast<std::size_t>(leaf.firstLeafFace + i))));
      for (std::int32_t m = 0; m < face.meshVertexCount; ++m) {
        const auto v = level->meshVertices.at(static_cast<std::size_t>(face.firstMeshVertex + m));
        (void)level->vertices.at(static_cast<std::size_t>(face.firstVertex + v));
      }
      Require(face.lightmap < static_cast<std::int32_t>(level->LightmapCount()));
    }
    for (const BspLeaf& other : level->leaves) (void)level->ClusterVisible(leaf.cluster, other.cluster);
  }
  const LevelMesh mesh = BuildLevelMesh(*level, std::vector<FaceLook>(level->textures.size()));
  for (const std::uint32_t index : mesh.indices) Require(index < mesh.vertices.size());
  for (const FaceGroup& group : mesh.groups)
    for (const std::uint32_t f : group.faces)
      Require(mesh.faces.at(f).firstIndex + mesh.faces.at(f).indexCount <= mesh.indices.size());
  return 0;
}
