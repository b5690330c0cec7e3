// Scenes into objects.
#include "engine/convert/scene_reader.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/convert/key_deltas.h"
#include "engine/convert/model_limits.h"
#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/shared/path.h"
#include "platform/gfxutil/model_scene.h"

namespace vanta::convert {

using namespace object3d;

namespace {

constexpr std::uint32_t kFvf = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Tex(1);

// Copies the bytes of `rows` straight into m, so both must keep the same element type and row
// order.
Matrix MatrixOf(const gfxutil::RowMatrix& rows) {
  Matrix m;
  std::memcpy(&m.m[0][0], rows.data(), sizeof rows);
  return m;
}

std::unique_ptr<Mesh> MeshOf(const gfxutil::SceneMesh& source,
                             const std::vector<gfxutil::SceneMaterial>& materials,
                             std::size_t& budget) {
  const std::size_t count = source.positions.size();
  const std::uint32_t fvf = kFvf | (source.colours.empty() ? 0 : gpu::fvf::Diffuse);
  // Vertex bytes at the format's stride plus 4 bytes an index, charged against the budget the
  // whole scene shares.
  const std::size_t bytes = count * gpu::FvfStride(fvf) + source.indices.size() * 4;
  // Counts must fit the int32 the mesh stores; an empty mesh or one over the remaining budget is
  // refused.
  if (count == 0 || count > 0x7FFFFFFF || source.indices.size() > 0x7FFFFFFF || bytes > budget)
    return nullptr;
  budget -= bytes;
  // Past 65535 vertices 16-bit indices fall short: with 70000 vertices the mesh is made with no
  // 16-bit indices, takes the 32-bit list and gets its index and primitive counts set here.
  const bool wide = count > 0xFFFF;
  auto mesh = NewMesh(fvf, static_cast<std::int32_t>(count),
                      wide ? 0 : static_cast<std::int32_t>(source.indices.size()));
  if (!mesh) return nullptr;
  if (wide) {
    mesh->wideIndices = source.indices;
    mesh->indexCount = static_cast<std::int32_t>(source.indices.size());
    mesh->drawPrimitiveCount = mesh->indexCount / 3;
  } else {
    std::copy(source.indices.begin(), source.indices.end(), mesh->indices.begin());
  }
  const VertexLayout layout = DecodeLayout(*mesh);
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = static_cast<std::int32_t>(i);
    const gfxutil::Float3 p = source.positions[i];
    // Missing normals or coordinates are written as zeros, missing colours as 0xFFFFFFFF.
    const gfxutil::Float3 n = source.normals.empty() ? gfxutil::Float3{} : source.normals[i];
    const auto uv = source.texCoords.empty() ? std::array<float, 2>{} : source.texCoords[i];
    WriteShapeVertex(*mesh, layout, v, {p.x, p.y, p.z}, {n.x, n.y, n.z}, uv[0], uv[1],
                     source.colours.empty() ? 0xFFFFFFFFu : source.colours[i]);
  }
  // A material index out of range leaves the mesh with no material and no picture.
  if (source.material < materials.size()) {
    const gfxutil::SceneMaterial& material = materials[source.material];
    mesh->useMaterial = true;
    mesh->material = material.colours;
    TextureStage(*mesh, 0)->name = material.texture;
  }
  for (const gfxutil::SceneBone& b : source.bones) {
    Bone& bone = mesh->bones.emplace_back();
    bone.frameName = b.node;
    bone.vertices.assign(b.vertices.begin(), b.vertices.end());
    bone.weights = b.weights;
    bone.offset = MatrixOf(b.offset);
  }
  return mesh;
}

std::uint32_t FrameTime(double seconds) {
  // Negative times clamp to 0, then seconds become frames at 60 a second, rounded: 1.25 s gives
  // 75, 0.01 s gives 1 (0.6 rounded).
  return static_cast<std::uint32_t>(std::lround(std::max(0.0, seconds) * kFramesPerSecond));
}

void VectorKeys(const std::vector<gfxutil::SceneKey<gfxutil::Float3>>& from,
                std::vector<PositionKey>& to) {
  for (const auto& k : from)
    to.push_back({FrameTime(k.seconds), {k.value.x, k.value.y, k.value.z}, {}});
  SetPositionDeltas(to);
}

std::unique_ptr<AnimationSet> AnimationOf(const gfxutil::SceneAnimation& source) {
  auto set = std::make_unique<AnimationSet>();
  set->name = source.name;
  // The set's length is the animation's seconds rounded the same way: 2 s gives 120.
  set->frameCount = static_cast<std::int32_t>(FrameTime(source.seconds));
  for (const gfxutil::SceneChannel& channel : source.channels) {
    Animation& track = set->tracks.emplace_back();
    track.name = channel.node;
    VectorKeys(channel.positions, track.positionKeys);
    VectorKeys(channel.scales, track.scaleKeys);
    // Rotation keys keep the source's x, y, z, w order and get no delta pass.
    for (const auto& k : channel.rotations)
      track.rotationKeys.push_back(
          {FrameTime(k.seconds), k.value.x, k.value.y, k.value.z, k.value.w});
  }
  return set;
}

}  // namespace

std::unique_ptr<Object3D> ReadScene(const std::string& path) {
  gfxutil::Scene scene;
  // glTF indexes its vertices; OBJ gives each face corner its own.
  const bool indexed = shared::EndsWithNoCase(path, ".gltf") || shared::EndsWithNoCase(path, ".glb");
  // The last argument is true for OBJ and false for glTF and glb; a failed import makes no object.
  if (!gpu::Succeeded(gfxutil::ImportScene(path, scene, !indexed))) return nullptr;
  try {
    auto object = std::make_unique<Object3D>();
    std::vector<Frame*> frames;
    std::size_t budget = kMaxModelVertexBytes;
    for (const gfxutil::SceneNode& node : scene.nodes) {
      std::vector<std::unique_ptr<Mesh>> meshes;
      for (std::uint32_t m : node.meshes) {
        // A node naming a mesh that does not exist refuses the whole scene, as does any mesh
        // MeshOf refuses.
        if (m >= scene.meshes.size()) return nullptr;
        meshes.push_back(MeshOf(scene.meshes[m], scene.materials, budget));
        if (!meshes.back()) return nullptr;
      }
      auto frame = NewFrame(node.name, meshes.empty() ? nullptr : std::move(meshes.front()));
      frame->restMatrix = MatrixOf(node.matrix);
      // Each node puts exactly one entry into `frames` (extra-mesh frames do not), so frames[i] is
      // the frame of node i and a parent index finds its node's frame.
      Frame* parent = node.parent >= 0 ? frames[static_cast<std::size_t>(node.parent)] : nullptr;
      AppendChild(*object, parent, *frame);
      frames.push_back(frame.get());
      object->frames.push_back(std::move(frame));
      for (std::size_t k = 1; k < meshes.size(); ++k) {
        // A node's second and further meshes hang under its frame as children named after it: node
        // "arm" with three meshes gives "arm_1" and "arm_2".
        auto part = NewFrame(node.name + "_" + std::to_string(k), std::move(meshes[k]));
        AppendChild(*object, frames.back(), *part);
        object->frames.push_back(std::move(part));
      }
    }
    // Only the first of the scene's animations is kept.
    if (!scene.animations.empty()) object->animationSet = AnimationOf(scene.animations.front());
    return object;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::convert
