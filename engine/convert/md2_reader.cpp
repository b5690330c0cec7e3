// MD2 reading. Layout: a 68-byte header of 17 int32 values (magic "IDP2", version 8, skin size,
// frame size, counts, offsets), 64-byte skin names, (s, t) int16 texture coordinates, triangles
// of three vertex and three coordinate int16 indices, and frames of scale and translate vectors,
// a 16-byte name and four bytes a vertex (x, y, z, normal index).
#include "engine/convert/md2_reader.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "engine/convert/model_limits.h"
#include "engine/object3d/build.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/normals.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert {

using namespace object3d;

namespace {

constexpr std::uint32_t kMagic = 0x32504449u;  // "IDP2"
constexpr std::int32_t kVersion = 8;
constexpr std::uint32_t kFvf = 274;  // position, normal, one coordinate pair
constexpr std::size_t kFrameHeader = 40;

struct Header {
  std::int32_t skinWidth, skinHeight, frameSize, skins, vertices, coords, triangles, glCommands,
      frames, skinsAt, coordsAt, trianglesAt, framesAt;
};

struct Corner {
  std::uint16_t vertex, coord;
};

bool ReadHeader(gfxutil::ByteReader& in, Header& h) {
  if (in.U32() != kMagic || in.I32() != kVersion) return false;
  h.skinWidth = in.I32();
  h.skinHeight = in.I32();
  h.frameSize = in.I32();
  h.skins = in.I32();
  h.vertices = in.I32();
  h.coords = in.I32();
  h.triangles = in.I32();
  h.glCommands = in.I32();
  h.frames = in.I32();
  h.skinsAt = in.I32();
  h.coordsAt = in.I32();
  h.trianglesAt = in.I32();
  h.framesAt = in.I32();
  return in.Ok();
}

// Whether `count` records of `size` bytes at `offset` lie inside the file.
bool Fits(std::size_t fileSize, std::int32_t offset, std::int32_t count, std::size_t size) {
  if (offset < 0 || count < 0) return false;
  const auto at = static_cast<std::size_t>(offset);
  return at <= fileSize && static_cast<std::size_t>(count) <= (fileSize - at) / std::max<std::size_t>(size, 1);
}

// "models/x/skin1.pcx" → "skin1.bmp": the name after the last '/', its last three letters "bmp".
std::string SkinName(const std::uint8_t* record) {
  std::string name(reinterpret_cast<const char*>(record),
                   std::find(record, record + 64, 0) - record);
  std::replace(name.begin(), name.end(), '\\', '/');
  name = name.substr(name.find_last_of('/') + 1);
  if (name.size() >= 3) name.replace(name.size() - 3, 3, "bmp");
  return name;
}

float ReadFloat(gfxutil::ByteReader& in) {
  const std::uint32_t bits = in.U32();
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// The positions of frame `f` written into the mesh's vertices, one per triangle corner, with
// the file's second and third axes swapped; normals then made from the faces.
bool FillFrame(gfxutil::ByteReader& in, const Header& h, std::int32_t f,
               const std::vector<Corner>& corners, Mesh& mesh) {
  in.Seek(static_cast<std::size_t>(h.framesAt) + static_cast<std::size_t>(f) * h.frameSize);
  float scale[3], translate[3];
  for (float& s : scale) s = ReadFloat(in);
  for (float& t : translate) t = ReadFloat(in);
  in.Skip(16);
  const std::uint8_t* packed = in.Take(std::size_t(h.vertices) * 4);
  if (!packed) return false;
  const VertexLayout layout = DecodeLayout(mesh);
  for (std::size_t c = 0; c < corners.size(); ++c) {
    const std::uint8_t* v = packed + std::size_t{corners[c].vertex} * 4;
    WriteVector(mesh, static_cast<std::int32_t>(c), layout.position,
                {translate[0] + scale[0] * v[0], translate[2] + scale[2] * v[2],
                 translate[1] + scale[1] * v[1]});
  }
  return ComputeNormals(mesh);
}

}  // namespace

std::unique_ptr<Object3D> ReadMd2(std::span<const std::uint8_t> bytes) {
  gfxutil::ByteReader in(bytes);
  Header h;
  if (!ReadHeader(in, h) || h.vertices <= 0 || h.triangles <= 0 || h.frames <= 0 ||
      h.coords <= 0 || h.vertices > 0xFFFF || h.coords > 0xFFFF ||
      h.frameSize < static_cast<std::int64_t>(kFrameHeader) + 4LL * h.vertices ||
      !Fits(bytes.size(), h.skinsAt, h.skins, 64) || !Fits(bytes.size(), h.coordsAt, h.coords, 4) ||
      !Fits(bytes.size(), h.trianglesAt, h.triangles, 12) ||
      !Fits(bytes.size(), h.framesAt, h.frames, static_cast<std::size_t>(h.frameSize)))
    return nullptr;
  const std::size_t cornerCount = std::size_t(h.triangles) * 3;
  if (cornerCount * gpu::FvfStride(kFvf) * (std::size_t(h.frames) + 1) > kMaxModelVertexBytes)
    return nullptr;

  try {
    std::vector<Corner> corners(cornerCount);
    in.Seek(static_cast<std::size_t>(h.trianglesAt));
    for (std::int32_t t = 0; t < h.triangles; ++t) {
      std::uint16_t vertex[3], coord[3];
      for (auto& v : vertex) v = in.U16();
      for (auto& c : coord) c = in.U16();
      for (int k = 0; k < 3; ++k) {
        if (vertex[k] >= h.vertices || coord[k] >= h.coords) return nullptr;
        corners[std::size_t(t) * 3 + k] = {vertex[k], coord[k]};
      }
    }

    auto mesh = NewMesh(kFvf, static_cast<std::int32_t>(cornerCount), 0);
    if (!mesh) return nullptr;
    const VertexLayout layout = DecodeLayout(*mesh);
    const float width = h.skinWidth > 0 ? float(h.skinWidth) : 1.0f;
    const float height = h.skinHeight > 0 ? float(h.skinHeight) : 1.0f;
    for (std::size_t c = 0; c < cornerCount; ++c) {
      in.Seek(static_cast<std::size_t>(h.coordsAt) + std::size_t{corners[c].coord} * 4);
      const auto s = static_cast<std::int16_t>(in.U16()), t = static_cast<std::int16_t>(in.U16());
      WriteFloat(*mesh, static_cast<std::int32_t>(c), layout.texCoord[0], s / width);
      WriteFloat(*mesh, static_cast<std::int32_t>(c), layout.texCoord[0] + 4, t / height);
    }

    mesh->morphFrames.resize(static_cast<std::size_t>(h.frames));
    for (std::int32_t f = 0; f < h.frames; ++f) {
      if (!FillFrame(in, h, f, corners, *mesh)) return nullptr;
      MorphFrame& morph = mesh->morphFrames[static_cast<std::size_t>(f)];
      const std::uint8_t* name = bytes.data() + h.framesAt + std::size_t(f) * h.frameSize + 24;
      morph.name.assign(reinterpret_cast<const char*>(name), std::find(name, name + 16, 0) - name);
      morph.vertices = mesh->vertices;
    }
    mesh->vertices = mesh->morphFrames.front().vertices;
    if (h.skins > 0)
      TextureStage(*mesh, 0)->name = SkinName(bytes.data() + h.skinsAt);
    if (h.frames == 1) mesh->morphFrames.clear();

    auto object = std::make_unique<Object3D>();
    object->frames.push_back(NewFrame("md2", std::move(mesh)));
    object->rootFrame = object->frames.back().get();
    return object;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::convert
