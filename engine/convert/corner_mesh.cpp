// Building corner meshes frame by frame.
#include "engine/convert/corner_mesh.h"

#include <algorithm>

#include "engine/convert/model_limits.h"
#include "engine/object3d/build.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/normals.h"

namespace vanta::convert {

using namespace object3d;

bool ReadPackedPose(gfxutil::ByteReader& in, std::size_t vertexCount, const float scale[3],
                    const float translate[3], std::vector<Vector3>& positions, std::string& name) {
  const std::uint8_t* text = in.Take(16);
  const std::uint8_t* packed = in.Take(vertexCount * 4);
  if (!packed) return false;
  name.assign(reinterpret_cast<const char*>(text), std::find(text, text + 16, 0) - text);
  positions.resize(vertexCount);
  for (std::size_t v = 0; v < vertexCount; ++v) {
    const std::uint8_t* p = packed + v * 4;
    positions[v] = {translate[0] + scale[0] * p[0], translate[2] + scale[2] * p[2],
                    translate[1] + scale[1] * p[1]};
  }
  return true;
}

std::unique_ptr<Mesh> CornerMesh(const std::vector<Corner>& corners, std::int32_t frames,
                                 const FramePositions& positions) {
  constexpr std::uint32_t kFvf = 274;  // position, normal, one coordinate pair
  // The bound counts frames + 1 copies of the vertices: one kept by each morph frame plus the
  // mesh's own buffer.
  if (corners.empty() || frames <= 0 ||
      corners.size() * gpu::FvfStride(kFvf) * (std::size_t(frames) + 1) > kMaxModelVertexBytes)
    return nullptr;
  auto mesh = NewMesh(kFvf, static_cast<std::int32_t>(corners.size()), 0);
  if (!mesh) return nullptr;
  const VertexLayout layout = DecodeLayout(*mesh);
  for (std::size_t c = 0; c < corners.size(); ++c) {
    // Texture coordinates are written once, before the frame loop, so every frame's copy of the
    // vertices carries them.
    WriteFloat(*mesh, static_cast<std::int32_t>(c), layout.texCoord[0], corners[c].u);
    WriteFloat(*mesh, static_cast<std::int32_t>(c), layout.texCoord[0] + 4, corners[c].v);
  }
  mesh->morphFrames.resize(static_cast<std::size_t>(frames));
  std::vector<Vector3> at;
  for (std::int32_t f = 0; f < frames; ++f) {
    MorphFrame& morph = mesh->morphFrames[static_cast<std::size_t>(f)];
    // The callback refills `at` for each frame. A failure drops the whole mesh, not just that
    // frame.
    if (!positions(f, at, morph.name)) return nullptr;
    for (std::size_t c = 0; c < corners.size(); ++c) {
      if (corners[c].vertex >= at.size()) return nullptr;
      WriteVector(*mesh, static_cast<std::int32_t>(c), layout.position, at[corners[c].vertex]);
    }
    // Normals come from this frame's positions, so they must be made before the buffer is copied
    // into the morph frame.
    if (!ComputeNormals(*mesh)) return nullptr;
    // Copies the whole vertex buffer: positions, normals and coordinates.
    morph.vertices = mesh->vertices;
  }
  // After the loop the buffer holds the last frame. Frame 0 is put back as the vertices shown
  // first.
  mesh->vertices = mesh->morphFrames.front().vertices;
  // With one frame the morph list would only repeat the vertices, so it is dropped.
  if (frames == 1) mesh->morphFrames.clear();
  return mesh;
}

std::unique_ptr<Object3D> OneMeshObject(std::string name, std::unique_ptr<Mesh> mesh) {
  if (!mesh) return nullptr;
  auto object = std::make_unique<Object3D>();
  object->frames.push_back(NewFrame(std::move(name), std::move(mesh)));
  object->rootFrame = object->frames.back().get();
  return object;
}

}  // namespace vanta::convert
