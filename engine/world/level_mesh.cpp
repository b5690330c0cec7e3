// Building a level's drawable surfaces.
#include "engine/world/level_mesh.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "engine/world/patch_mesh.h"

namespace vanta::world {
namespace {

// Surface flags and content bits of a level's textures.
constexpr std::int32_t kSurfaceSky = 0x4, kSurfaceNoDraw = 0x80;
// A face collides when its texture has either content bit set (see MakeFace).
constexpr std::int32_t kContentsSolid = 0x1, kContentsPlayerClip = 0x10000;

// Mesh vertex entries are offsets from the face's first vertex. Because level vertices are copied
// into the mesh first and in order, the sum is also an index into the mesh's vertices.
void AddFaceTriangles(const BspLevel& level, const BspFace& face, LevelMesh& mesh) {
  for (std::int32_t i = 0; i < face.meshVertexCount; ++i)
    mesh.indices.push_back(static_cast<std::uint32_t>(
        face.firstVertex + level.meshVertices[static_cast<std::size_t>(face.firstMeshVertex + i)]));
}

// `patchVertices` is the running total of vertices made by this level's patches. Once it passes
// kMaxPatchVertices (4,194,304), each later patch is built with kMinPatchSteps. Tessellated
// vertices are appended after the level's own vertices.
void AddPatch(const BspLevel& level, const BspFace& face, std::size_t& patchVertices,
              LevelMesh& mesh) {
  const auto controls = std::span(level.vertices).subspan(static_cast<std::size_t>(face.firstVertex),
                                                         static_cast<std::size_t>(face.vertexCount));
  const auto [w, h] = face.patchSize;
  const int steps = patchVertices > kMaxPatchVertices ? kMinPatchSteps : PatchSteps(controls, w, h);
  const std::size_t before = mesh.vertices.size();
  TessellatePatch(controls, w, h, steps, mesh.vertices, mesh.indices);
  patchVertices += mesh.vertices.size() - before;
}

WorldFace MakeFace(const BspLevel& level, const BspFace& face, const FaceLook& look) {
  const BspTexture& texture = level.textures[static_cast<std::size_t>(face.texture)];
  WorldFace out;
  out.type = face.type;
  out.textureKey = look.textureKey;
  out.shader = look.shader;
  out.lightmap = face.lightmap;
  out.normal = EngineDirection(face.normal);
  // The plane point is the first vertex, or the origin when the face has no vertices.
  out.point = face.vertexCount > 0 ? EnginePoint(level.vertices[static_cast<std::size_t>(face.firstVertex)].position)
                                   : Vec3{};
  out.sky = look.sky || (texture.flags & kSurfaceSky) != 0;
  out.nodraw = (texture.flags & kSurfaceNoDraw) != 0;
  // A face is solid only when its shader is not nonsolid and its contents are solid or player
  // clip.
  out.solid = !look.nonsolid && (texture.contents & (kContentsSolid | kContentsPlayerClip)) != 0;
  return out;
}

// Face numbers are stably sorted by (textureKey, lightmap), so faces within a group keep level
// order, and runs of equal keys form one group. Keys (5,0), (2,1), (5,0) on faces 0, 1, 2 sort to
// 1, 0, 2 and give groups (2,1):[1] and (5,0):[0,2]. Faces with no indices or marked nodraw join
// no group but stay in `faces`.
void BuildGroups(LevelMesh& mesh) {
  std::vector<std::uint32_t> order(mesh.faces.size());
  std::iota(order.begin(), order.end(), 0u);
  const auto key = [&](std::uint32_t f) {
    return std::pair(mesh.faces[f].textureKey, mesh.faces[f].lightmap);
  };
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return key(a) < key(b); });
  for (const std::uint32_t f : order) {
    const WorldFace& face = mesh.faces[f];
    if (face.indexCount == 0 || face.nodraw) continue;
    if (mesh.groups.empty() || std::pair(mesh.groups.back().textureKey, mesh.groups.back().lightmap) != key(f))
      mesh.groups.push_back({face.textureKey, face.lightmap, {}, 0});
    mesh.groups.back().faces.push_back(f);
    mesh.groups.back().indexCount += face.indexCount;
  }
}

}  // namespace

LevelMesh BuildLevelMesh(const BspLevel& level, const std::vector<FaceLook>& looks) {
  LevelMesh mesh;
  // Level vertices go first and in level order, so level vertex numbers stay valid as mesh
  // indices.
  mesh.vertices.reserve(level.vertices.size());
  for (const BspVertex& v : level.vertices) mesh.vertices.push_back(ToWorldVertex(v));
  mesh.indices.reserve(level.meshVertices.size());
  mesh.faces.reserve(level.faces.size());
  std::size_t patchVertices = 0;
  for (const BspFace& face : level.faces) {
    // Looks are picked by the face's texture number, one for each level texture.
    WorldFace out = MakeFace(level, face, looks[static_cast<std::size_t>(face.texture)]);
    out.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    // Other face types add no indices and end with an index count of 0.
    if (face.type == BspFaceType::Patch) AddPatch(level, face, patchVertices, mesh);
    else if (face.type == BspFaceType::Polygon || face.type == BspFaceType::Mesh)
      AddFaceTriangles(level, face, mesh);
    out.indexCount = static_cast<std::uint32_t>(mesh.indices.size()) - out.firstIndex;
    // A count that is not a multiple of 3 is cut to whole triangles, so 8 becomes 6. The leftover
    // indices stay in `indices` but fall outside the face's range.
    out.indexCount -= out.indexCount % 3;
    mesh.faces.push_back(out);
  }
  // Groups are built only after every face has its final index range.
  BuildGroups(mesh);
  return mesh;
}

}  // namespace vanta::world
