// MD2 reading. Layout: a 68-byte header of 17 int32 values (magic "IDP2", version 8, skin size,
// frame size, counts, offsets), 64-byte skin names, (s, t) int16 texture coordinates, triangles
// of three vertex and three coordinate int16 indices, and frames of scale and translate vectors,
// a 16-byte name and four bytes a vertex (x, y, z, normal index).
#include "engine/convert/md2_reader.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "engine/convert/corner_mesh.h"
#include "engine/object3d/mesh.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert {

using namespace object3d;

namespace {

constexpr std::uint32_t kMagic = 0x32504449u;  // "IDP2"
constexpr std::int32_t kVersion = 8;
constexpr std::size_t kFrameHeader = 40;

struct Header {
  std::int32_t skinWidth, skinHeight, frameSize, skins, vertices, coords, triangles, glCommands,
      frames, skinsAt, coordsAt, trianglesAt, framesAt;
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

// Frame `f`'s positions and name.
bool ReadFrame(gfxutil::ByteReader& in, const Header& h, std::int32_t f,
               std::vector<Vector3>& positions, std::string& name) {
  in.Seek(static_cast<std::size_t>(h.framesAt) + static_cast<std::size_t>(f) * h.frameSize);
  float scale[3], translate[3];
  for (float& s : scale) s = in.F32();
  for (float& t : translate) t = in.F32();
  return ReadPackedPose(in, static_cast<std::size_t>(h.vertices), scale, translate, positions, name);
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
  try {
    const float width = h.skinWidth > 0 ? float(h.skinWidth) : 1.0f;
    const float height = h.skinHeight > 0 ? float(h.skinHeight) : 1.0f;
    std::vector<Corner> corners(std::size_t(h.triangles) * 3);
    in.Seek(static_cast<std::size_t>(h.trianglesAt));
    for (std::int32_t t = 0; t < h.triangles; ++t) {
      std::uint16_t vertex[3], coord[3];
      for (auto& v : vertex) v = in.U16();
      for (auto& c : coord) c = in.U16();
      for (int k = 0; k < 3; ++k) {
        if (vertex[k] >= h.vertices || coord[k] >= h.coords) return nullptr;
        const std::uint8_t* st = bytes.data() + h.coordsAt + std::size_t{coord[k]} * 4;
        corners[std::size_t(t) * 3 + k] = {
            vertex[k], static_cast<std::int16_t>(st[0] | st[1] << 8) / width,
            static_cast<std::int16_t>(st[2] | st[3] << 8) / height};
      }
    }
    auto mesh = CornerMesh(corners, h.frames, [&](std::int32_t f, std::vector<Vector3>& positions,
                                                   std::string& name) {
      return ReadFrame(in, h, f, positions, name);
    });
    if (!mesh) return nullptr;
    if (h.skins > 0)
      TextureStage(*mesh, 0)->name = SkinName(bytes.data() + h.skinsAt);

    return OneMeshObject("md2", std::move(mesh));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::convert
