// Faces are grouped per vertex with a union-find over the vertex's corners: two corners join
// when their faces' frames agree, and groups form through chains of agreeing faces, so a smooth
// fan stays one vertex however far its first and last faces turn.
#include "platform/gfxutil/mesh_tangents.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vanta::gfxutil {
namespace {

struct FaceFrame {
  Float3 tangent, binormal;  // unit directions of growing u and v on the face
  float handedness = 1;
  bool valid = false;
};

FaceFrame FrameOfFace(const Float3 p[3], const Element uv[3]) {
  const Float3 e1 = p[1] - p[0], e2 = p[2] - p[0];
  const float du1 = uv[1][0] - uv[0][0], dv1 = uv[1][1] - uv[0][1];
  const float du2 = uv[2][0] - uv[0][0], dv2 = uv[2][1] - uv[0][1];
  const float det = du1 * dv2 - du2 * dv1;
  if (!std::isfinite(det) || det == 0) return {};
  const float sign = det < 0 ? -1.0f : 1.0f;  // only the direction matters, so no division
  const Float3 tangent = Normalised((e1 * dv2 - e2 * dv1) * sign);
  const Float3 binormal = Normalised((e2 * du1 - e1 * du2) * sign);
  const Float3 normal = Normalised(Cross(e1, e2));
  if (tangent == Float3{} || binormal == Float3{} || normal == Float3{}) return {};
  return {tangent, binormal, Dot(Cross(normal, tangent), binormal) < 0 ? -1.0f : 1.0f, true};
}

bool Agree(const FaceFrame& a, const FaceFrame& b, float creaseAngle) {
  return a.handedness == b.handedness && AngleBetween(a.tangent, b.tangent) <= creaseAngle &&
         AngleBetween(a.binormal, b.binormal) <= creaseAngle;
}

// The corners (3 × face + corner) of each vertex, vertex by vertex.
struct CornerLists {
  std::vector<std::uint32_t> start;  // vertexCount + 1 entries
  std::vector<std::uint32_t> corners;
};

CornerLists CornersOfVertices(const Mesh& mesh) {
  CornerLists lists{std::vector<std::uint32_t>(std::size_t{mesh.vertexCount} + 1, 0),
                    std::vector<std::uint32_t>(mesh.indices.size())};
  for (const std::uint32_t v : mesh.indices) ++lists.start[v + 1];
  std::partial_sum(lists.start.begin(), lists.start.end(), lists.start.begin());
  std::vector<std::uint32_t> next(lists.start.begin(), lists.start.end() - 1);
  for (std::uint32_t c = 0; c < mesh.indices.size(); ++c) lists.corners[next[mesh.indices[c]]++] = c;
  return lists;
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// One group of corners of a vertex: the vertex it becomes and its summed frame.
struct CornerGroup {
  std::uint32_t root = 0, vertex = 0;
  Float3 tangent, binormal;
  float handedness = 1;
};

// A unit vector orthogonal to n (any, for vertices whose faces give no direction).
Float3 Perpendicular(Float3 n) {
  const Float3 axis = std::fabs(n.x) < 0.57f ? Float3{1, 0, 0} : Float3{0, 1, 0};
  const Float3 t = Normalised(Cross(n, axis));
  return t == Float3{} ? Float3{1, 0, 0} : t;
}

void WriteFrame(Mesh& mesh, const CornerGroup& group) {
  const VertexLayout& layout = mesh.layout;
  const Float3 n = Normalised(ReadFloat3(mesh, layout.normal, group.vertex));
  Float3 t = Normalised(group.tangent - n * Dot(n, group.tangent));
  if (t == Float3{}) t = Perpendicular(n);
  const Float3 b = n == Float3{} ? Normalised(group.binormal) : Cross(n, t) * group.handedness;
  WriteComponent(mesh, layout.tangent, group.vertex, {t.x, t.y, t.z, group.handedness});
  WriteFloat3(mesh, layout.binormal, group.vertex, b);
}

// Splits the vertices of a mesh by the agreement of their faces' frames.
class VertexSplitter {
 public:
  VertexSplitter(const Mesh& mesh, const std::vector<FaceFrame>& frames,
                 const std::vector<float>& cornerWeights, float creaseAngle)
      : sources(mesh.vertexCount), indices(mesh.indices), frames_(frames),
        weights_(cornerWeights), creaseAngle_(creaseAngle), lists_(CornersOfVertices(mesh)),
        parent_(mesh.indices.size()) {
    std::iota(parent_.begin(), parent_.end(), 0);
    std::iota(sources.begin(), sources.end(), 0);
    for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) Split(v);
  }

  std::vector<std::uint32_t> sources;  // for each vertex of the result, the vertex it copies
  std::vector<std::uint32_t> indices;  // the faces, naming the result's vertices
  std::vector<CornerGroup> groups;

 private:
  void Split(std::uint32_t v) {
    const auto first = lists_.corners.begin() + lists_.start[v];
    const auto last = lists_.corners.begin() + lists_.start[v + 1];
    for (auto a = first; a != last; ++a) {
      for (auto b = first; b != a; ++b) {
        const FaceFrame &fa = frames_[*a / 3], &fb = frames_[*b / 3];
        if (fa.valid && fb.valid && Agree(fa, fb, creaseAngle_))
          parent_[Root(parent_, *a)] = Root(parent_, *b);
      }
    }
    const std::size_t own = groups.size();  // v's own group, which also takes frameless corners
    groups.push_back({kNoRoot, v, {}, {}, 1});
    for (auto c = first; c != last; ++c) {
      const FaceFrame& frame = frames_[*c / 3];
      if (!frame.valid) continue;
      CornerGroup& group = GroupOf(Root(parent_, *c), own, v);
      group.tangent += frame.tangent * weights_[*c];
      group.binormal += frame.binormal * weights_[*c];
      group.handedness = frame.handedness;
      indices[*c] = group.vertex;
    }
  }

  // The group of `root` among v's groups (from index `own`), made when it is new: the first
  // takes v itself, later ones a copy of v.
  CornerGroup& GroupOf(std::uint32_t root, std::size_t own, std::uint32_t v) {
    for (std::size_t g = own; g < groups.size(); ++g)
      if (groups[g].root == root) return groups[g];
    if (groups[own].root == kNoRoot) {
      groups[own].root = root;
      return groups[own];
    }
    sources.push_back(v);
    return groups.emplace_back(
        CornerGroup{root, static_cast<std::uint32_t>(sources.size() - 1), {}, {}, 1});
  }

  static constexpr std::uint32_t kNoRoot = ~0u;
  const std::vector<FaceFrame>& frames_;
  const std::vector<float>& weights_;
  float creaseAngle_;
  CornerLists lists_;
  std::vector<std::uint32_t> parent_;
};

}  // namespace

gpu::Result ComputeTangentFrames(Mesh& mesh, float creaseAngle,
                                 std::vector<std::uint32_t>* sourceOfVertex) {
  const VertexLayout& layout = mesh.layout;
  if (!Succeeded(CheckMesh(mesh)) || !layout.position.Present() || !layout.normal.Present() ||
      !layout.tangent.Present() || !layout.binormal.Present() ||
      ElementComponents(layout.texCoords[0].type) < 2)
    return gpu::Result::InvalidCall;

  const std::vector<Float3> positions = Positions(mesh);
  std::vector<FaceFrame> frames(mesh.FaceCount());
  std::vector<float> cornerWeights(mesh.indices.size(), 0);
  for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) {
    const std::uint32_t* corner = &mesh.indices[3 * f];
    const Float3 p[3] = {positions[corner[0]], positions[corner[1]], positions[corner[2]]};
    const Element uv[3] = {ReadComponent(mesh, layout.texCoords[0], corner[0]),
                           ReadComponent(mesh, layout.texCoords[0], corner[1]),
                           ReadComponent(mesh, layout.texCoords[0], corner[2])};
    frames[f] = FrameOfFace(p, uv);
    for (int k = 0; k < 3; ++k)
      cornerWeights[3 * f + k] = AngleBetween(p[(k + 1) % 3] - p[k], p[(k + 2) % 3] - p[k]);
  }

  VertexSplitter split(mesh, frames, cornerWeights, creaseAngle);
  std::vector<std::uint8_t> vertices(split.sources.size() * mesh.stride);
  for (std::size_t v = 0; v < split.sources.size(); ++v)
    std::copy_n(mesh.Vertex(split.sources[v]), mesh.stride, vertices.data() + v * mesh.stride);
  mesh.vertices = std::move(vertices);
  mesh.vertexCount = static_cast<std::uint32_t>(split.sources.size());
  mesh.indices = std::move(split.indices);
  for (const CornerGroup& group : split.groups) WriteFrame(mesh, group);
  if (sourceOfVertex) *sourceOfVertex = std::move(split.sources);
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
