// 3DS chunks: a 16-bit id and a 32-bit length (header included) each; the ones read here are the
// main chunk, the editor, materials (name, diffuse colour, texture map file) and named objects
// with their triangle meshes (vertices, faces, mapping coordinates, face materials).
#include "engine/convert/three_ds_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/convert/model_limits.h"
#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/normals.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert {

using namespace object3d;

namespace {

enum Chunk : std::uint16_t {
  kMain = 0x4D4D, kEditor = 0x3D3D, kObject = 0x4000, kTriangles = 0x4100, kVertices = 0x4110,
  kFaces = 0x4120, kFaceMaterial = 0x4130, kMapping = 0x4140, kMaterial = 0xAFFF,
  kMaterialName = 0xA000, kDiffuse = 0xA020, kTextureMap = 0xA200, kMapFile = 0xA300,
  kColourFloats = 0x0010, kColourBytes = 0x0011,
};

// Limit on chunk nesting, so a file of chunks nested ever deeper ends the recursion with a
// failure.
constexpr int kMaxDepth = 16;

struct Material {
  std::string name;
  gpu::ColourValue diffuse{1, 1, 1, 1};
  std::string texture;
};

// A named object as read: positions already y-up, two floats a coordinate pair, three 16-bit
// indices a face, and the name of its first face material.
struct TriMesh {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<float> uv;
  std::vector<std::uint16_t> indices;
  std::string material;
};

struct Scene {
  std::vector<Material> materials;
  std::vector<TriMesh> meshes;
};

std::string ReadText(gfxutil::ByteReader& in, std::size_t end) {
  std::string text;
  // Stops at a zero byte or the chunk's end, so a name without its terminator ends with its chunk.
  while (in.Ok() && in.Offset() < end) {
    const char c = static_cast<char>(in.U8());
    if (c == 0) break;
    text += c;
  }
  return text;
}

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  bool Parse(Scene& scene) {
    scene_ = &scene;
    return Chunks(in_.All().size(), 0) && in_.Ok();
  }

 private:
  // The chunks from the cursor up to `end`, each dispatched on its id.
  bool Chunks(std::size_t end, int depth) {
    if (depth > kMaxDepth) return false;
    // Fewer than 6 bytes left before `end` cannot hold a chunk header and are passed over.
    while (in_.Ok() && in_.Offset() + 6 <= end) {
      const std::size_t start = in_.Offset();
      const std::uint16_t id = in_.U16();
      const std::uint32_t length = in_.U32();
      // A chunk shorter than its own header or running past its parent fails the whole file.
      if (length < 6 || length > end - start) return false;
      const std::size_t chunkEnd = start + length;
      if (!Chunk(id, chunkEnd, depth)) return false;
      // Seeking to the chunk's end skips whatever its handler left unread, so unknown chunks and
      // unread tails are passed over.
      in_.Seek(chunkEnd);
    }
    return in_.Ok();
  }

  bool Chunk(std::uint16_t id, std::size_t end, int depth) {
    switch (id) {
      case kMain:
      case kEditor:
      case kTriangles:
        return Chunks(end, depth + 1);
      case kObject:
        // The object's name comes first in its chunk, so it is read before the sub-chunks that
        // follow it.
        scene_->meshes.emplace_back().name = ReadText(in_, end);
        return Chunks(end, depth + 1);
      case kMaterial:
        scene_->materials.emplace_back();
        return Chunks(end, depth + 1);
      case kTextureMap: return Chunks(end, depth + 1);
      default: break;
    }
    // Material sub-chunks go to the latest material; name and map file then fall through to the
    // mesh switch below, whose default accepts them.
    if (!scene_->materials.empty()) {
      Material& material = scene_->materials.back();
      if (id == kMaterialName) material.name = ReadText(in_, end);
      if (id == kMapFile) material.texture = ReadText(in_, end);
      if (id == kDiffuse) return Colour(end, material);
    }
    // Mesh chunks met before any named object are accepted and ignored.
    if (scene_->meshes.empty()) return true;
    TriMesh& mesh = scene_->meshes.back();
    switch (id) {
      case kVertices: {
        const std::uint16_t count = in_.U16();
        // Each vertex takes 12 bytes; a count the chunk cannot hold fails before resizing.
        if (std::size_t{count} * 12 > end - in_.Offset()) return false;
        mesh.positions.resize(count);
        for (Vector3& p : mesh.positions) {
          const float x = in_.F32(), y = in_.F32(), z = in_.F32();
          // y and z swap to turn the file's z-up into y-up: file (1, 2, 3) becomes (1, 3, 2).
          p = {x, z, y};
        }
        return in_.Ok();
      }
      case kFaces: {
        const std::uint16_t count = in_.U16();
        if (std::size_t{count} * 8 > end - in_.Offset()) return false;
        mesh.indices.resize(std::size_t{count} * 3);
        // Counter-clockwise in the file's right-handed space: the first and last corner swap
        // places to stay the front in the engine's mirrored one, where fronts are clockwise.
        for (std::size_t f = 0; f < count; ++f) {
          for (int k : {2, 1, 0}) mesh.indices[f * 3 + k] = in_.U16();
          in_.U16();  // edge flags
        }
        // Face material chunks nest after the face list, so the rest of the chunk is read as
        // sub-chunks.
        return Chunks(end, depth + 1);
      }
      case kMapping: {
        const std::uint16_t count = in_.U16();
        if (std::size_t{count} * 8 > end - in_.Offset()) return false;
        mesh.uv.resize(std::size_t{count} * 2);
        for (std::size_t i = 0; i < mesh.uv.size(); i += 2) {
          mesh.uv[i] = in_.F32();
          mesh.uv[i + 1] = 1 - in_.F32();  // v up in the file, down on the device
        }
        return in_.Ok();
      }
      case kFaceMaterial:
        // Only the first face material of a mesh is kept; later ones are accepted unread.
        if (mesh.material.empty()) mesh.material = ReadText(in_, end);
        return true;
      default: return true;
    }
  }

  bool Colour(std::size_t end, Material& material) {
    // Colour sub-chunks are walked like chunks; when both kinds appear, the later one in the file
    // wins.
    while (in_.Ok() && in_.Offset() + 6 <= end) {
      const std::size_t start = in_.Offset();
      const std::uint16_t id = in_.U16();
      const std::uint32_t length = in_.U32();
      if (length < 6 || length > end - start) return false;
      if (id == kColourBytes) {
        // Byte components scale to 0..1: 255 gives 1, 51 gives 0.2.
        const float r = in_.U8() / 255.0f, g = in_.U8() / 255.0f, b = in_.U8() / 255.0f;
        material.diffuse = {r, g, b, 1};
      } else if (id == kColourFloats) {
        const float r = in_.F32(), g = in_.F32(), b = in_.F32();
        material.diffuse = {r, g, b, 1};
      }
      in_.Seek(start + length);
    }
    return in_.Ok();
  }

  gfxutil::ByteReader in_;
  Scene* scene_ = nullptr;
};

std::unique_ptr<Mesh> MeshOf(const TriMesh& source, const Scene& scene) {
  // Every index must name a position, or the mesh and so the whole file is refused.
  for (std::uint16_t index : source.indices)
    if (index >= source.positions.size()) return nullptr;
  auto mesh = NewMesh(274, static_cast<std::int32_t>(source.positions.size()),
                      static_cast<std::int32_t>(source.indices.size()));
  if (!mesh) return nullptr;
  std::copy(source.indices.begin(), source.indices.end(), mesh->indices.begin());
  const VertexLayout layout = DecodeLayout(*mesh);
  for (std::size_t v = 0; v < source.positions.size(); ++v) {
    // A vertex past the coordinates read gets (0, 0): with 4 positions and 3 coordinate pairs,
    // vertex 3 asks for entry 7 of 6.
    const bool mapped = 2 * v + 1 < source.uv.size();
    WriteShapeVertex(*mesh, layout, static_cast<std::int32_t>(v), source.positions[v], {},
                     mapped ? source.uv[2 * v] : 0, mapped ? source.uv[2 * v + 1] : 0);
  }
  // Normals are written as zero above and made from the faces here, once the indices are in.
  ComputeNormals(*mesh);
  // The material is found by name, first match; its diffuse colour serves as ambient too.
  const auto found = std::find_if(scene.materials.begin(), scene.materials.end(),
                                  [&](const Material& m) { return m.name == source.material; });
  if (found != scene.materials.end()) {
    mesh->useMaterial = true;
    mesh->material.diffuse = mesh->material.ambient = found->diffuse;
    TextureStage(*mesh, 0)->name = found->texture;
  }
  return mesh;
}

}  // namespace

std::unique_ptr<Object3D> Read3ds(std::span<const std::uint8_t> bytes) {
  // Six bytes hold one chunk header; the first two must be the main chunk's id in little-endian
  // order.
  if (bytes.size() < 6 || bytes[0] != 0x4D || bytes[1] != 0x4D) return nullptr;
  try {
    Scene scene;
    if (!Parser(bytes).Parse(scene)) return nullptr;
    auto object = std::make_unique<Object3D>();
    std::size_t budget = kMaxModelVertexBytes;
    for (const TriMesh& source : scene.meshes) {
      // Objects with no vertices or no faces make no frame.
      if (source.positions.empty() || source.indices.empty()) continue;
      // 32 bytes a vertex (position, normal and coordinate pair as floats) and 2 an index, charged
      // against one budget for the whole file.
      const std::size_t size = source.positions.size() * 32 + source.indices.size() * 2;
      if (size > budget) return nullptr;
      budget -= size;
      auto mesh = MeshOf(source, scene);
      if (!mesh) return nullptr;
      auto frame = NewFrame(source.name, std::move(mesh));
      AppendChild(*object, nullptr, *frame);
      object->frames.push_back(std::move(frame));
    }
    // A file whose objects all lack vertices or faces makes no root frame and so no object.
    return object->rootFrame ? std::move(object) : nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::convert
