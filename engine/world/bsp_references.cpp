// The index checks of a level just read.
#include "engine/world/bsp_references.h"

#include <algorithm>

namespace vanta::world {
namespace {

template <typename T>
bool InRange(std::int32_t index, const std::vector<T>& array) {
  // Negative indices fail before the cast, so the cast cannot wrap into a large index that passes.
  return index >= 0 && static_cast<std::size_t>(index) < array.size();
}

// first … first + count − 1 lies inside an array of `size` records.
bool RangeIn(std::int32_t first, std::int32_t count, std::size_t size) {
  // Written as count ≤ size − first so nothing overflows; an empty range may start at the end:
  // with size 10, first 10 with count 0 passes and first 8 with count 3 fails.
  return first >= 0 && count >= 0 && static_cast<std::size_t>(first) <= size &&
         static_cast<std::size_t>(count) <= size - static_cast<std::size_t>(first);
}

bool NodesAreValid(const BspLevel& level) {
  for (std::size_t i = 0; i < level.nodes.size(); ++i) {
    const BspNode& node = level.nodes[i];
    if (!InRange(node.plane, level.planes)) return false;
    for (const std::int32_t child : node.children) {
      // A child node must come after its parent, which rules out cycles so a descent always ends;
      // a negative child names a leaf, with −1 being leaf 0 and −5 being leaf 4.
      const bool valid = child >= 0 ? static_cast<std::size_t>(child) > i && InRange(child, level.nodes)
                                    : InRange(-(child + 1), level.leaves);
      if (!valid) return false;
    }
  }
  return true;
}

bool LeavesAreValid(const BspLevel& level) {
  return std::all_of(level.leaves.begin(), level.leaves.end(), [&](const BspLeaf& leaf) {
    return RangeIn(leaf.firstLeafFace, leaf.leafFaceCount, level.leafFaces.size()) &&
           RangeIn(leaf.firstLeafBrush, leaf.leafBrushCount, level.leafBrushes.size()) &&
           (leaf.cluster < 0 || level.visibility.empty() || leaf.cluster < level.clusterCount);
  });
}

bool FaceIsValid(const BspLevel& level, const BspFace& face) {
  if (!InRange(face.texture, level.textures) ||
      !RangeIn(face.firstVertex, face.vertexCount, level.vertices.size()) ||
      !RangeIn(face.firstMeshVertex, face.meshVertexCount, level.meshVertices.size()))
    return false;
  const auto meshVertices = std::span(level.meshVertices).subspan(
      static_cast<std::size_t>(face.firstMeshVertex), static_cast<std::size_t>(face.meshVertexCount));
  // Mesh vertices are offsets into the face's own vertices, so each must lie in 0 … vertexCount −
  // 1.
  if (!std::all_of(meshVertices.begin(), meshVertices.end(),
                   [&](std::int32_t v) { return v >= 0 && v < face.vertexCount; }))
    return false;
  if (face.type != BspFaceType::Patch) return true;
  const auto [w, h] = face.patchSize;
  // A patch grid needs odd sizes of at least 3 in both directions and exactly w × h vertices,
  // multiplied in 64 bits: a 3 × 5 patch needs 15.
  return w >= 3 && h >= 3 && w % 2 == 1 && h % 2 == 1 &&
         std::int64_t{w} * h == std::int64_t{face.vertexCount};
}

}  // namespace

bool ReferencesAreValid(BspLevel& level) {
  // Builds a predicate bound to one array by reference; it checks every leaf face and leaf brush
  // index.
  const auto inArray = [](const auto& array) {
    return [&array](std::int32_t index) { return InRange(index, array); };
  };
  if (!NodesAreValid(level) || !LeavesAreValid(level) ||
      !std::all_of(level.leafFaces.begin(), level.leafFaces.end(), inArray(level.faces)) ||
      !std::all_of(level.leafBrushes.begin(), level.leafBrushes.end(), inArray(level.brushes)))
    return false;
  for (const BspModel& model : level.models)
    if (!RangeIn(model.firstFace, model.faceCount, level.faces.size()) ||
        !RangeIn(model.firstBrush, model.brushCount, level.brushes.size()))
      return false;
  for (const BspBrush& brush : level.brushes)
    if (!RangeIn(brush.firstSide, brush.sideCount, level.brushSides.size()) ||
        !InRange(brush.texture, level.textures))
      return false;
  for (const BspBrushSide& side : level.brushSides)
    if (!InRange(side.plane, level.planes) || !InRange(side.texture, level.textures)) return false;
  const auto lightmapCount = static_cast<std::int64_t>(level.LightmapCount());
  for (BspFace& face : level.faces) {
    if (!FaceIsValid(level, face)) return false;
    // Out-of-range lightmaps become −1 instead of failing; faces before a failing one are already
    // changed, but ReadBspLevel then discards the level.
    if (face.lightmap < 0 || face.lightmap >= lightmapCount) face.lightmap = -1;
  }
  return true;
}

}  // namespace vanta::world
