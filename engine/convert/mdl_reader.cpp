// MDL reading. Layout (little-endian): an 84-byte header (magic, version, scale and translation
// vectors, radius, eye position, counts of skins, skin width and height, vertices, triangles,
// frames, a sync type, flags and a size), then the skins, texture coordinates, triangles and
// frames. Version 6 ("IDPO"): skins are a group flag then one 8-bit picture, or a count, times
// and that many pictures; a coordinate (on-seam flag, s, t) per vertex, int32 each; triangles of
// a front flag and three int32 vertex numbers. "MDL3": skins are a type (0: 8-bit, 2 and 3:
// 16-bit pixels) then one picture; the sync type counts int16 (u, v) coordinates; triangles
// are three uint16 vertex and three uint16 coordinate numbers. Frames alike in both: a type
// (0: one pose; otherwise a group: count, bounds, times, then that many poses), each pose two
// 4-byte bounds, a 16-byte name and 4 bytes a vertex (x, y, z, normal index).
#include "engine/convert/mdl_reader.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "engine/convert/corner_mesh.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert {

using namespace object3d;

namespace {

constexpr std::uint32_t kQuakeMagic = 0x4F504449u;  // "IDPO"
constexpr std::uint32_t kShortMagic = 0x334C444Du;  // "MDL3"
constexpr std::int32_t kQuakeVersion = 6;

struct Header {
  bool shortRecords = false;  // "MDL3"
  float scale[3], translate[3];
  std::int32_t skins, skinWidth, skinHeight, vertices, triangles, frames, coords;
};

bool ReadHeader(gfxutil::ByteReader& in, Header& h) {
  const std::uint32_t magic = in.U32();
  const std::int32_t version = in.I32();
  if (magic == kShortMagic) h.shortRecords = true;
  else if (magic != kQuakeMagic || version != kQuakeVersion) return false;
  for (float& s : h.scale) s = in.F32();
  for (float& t : h.translate) t = in.F32();
  in.Skip(16);  // radius, eye position
  h.skins = in.I32();
  h.skinWidth = in.I32();
  h.skinHeight = in.I32();
  h.vertices = in.I32();
  h.triangles = in.I32();
  h.frames = in.I32();
  h.coords = in.I32();
  in.Skip(8);  // flags, size
  if (!h.shortRecords) h.coords = h.vertices;
  return in.Ok() && h.skins >= 0 && h.skinWidth > 0 && h.skinHeight > 0 && h.vertices > 0 &&
         h.triangles > 0 && h.frames > 0 && h.coords > 0;
}

// Skips `count` records of `size` bytes, failing the reader when the file is shorter.
void SkipRecords(gfxutil::ByteReader& in, std::int64_t count, std::size_t size) {
  if (count < 0 || static_cast<std::uint64_t>(count) > in.Remaining() / std::max<std::size_t>(size, 1))
    in.Skip(in.Remaining() + 1);
  else
    in.Skip(static_cast<std::size_t>(count) * size);
}

bool SkipSkins(gfxutil::ByteReader& in, const Header& h) {
  const std::size_t pixels = std::size_t(h.skinWidth) * std::size_t(h.skinHeight);
  for (std::int32_t s = 0; s < h.skins && in.Ok(); ++s) {
    const std::int32_t kind = in.I32();
    if (h.shortRecords) {
      if (kind != 0 && kind != 2 && kind != 3) return false;
      SkipRecords(in, 1, pixels * (kind == 0 ? 1 : 2));
    } else if (kind == 0) {
      SkipRecords(in, 1, pixels);
    } else {
      const std::int32_t pictures = in.I32();
      SkipRecords(in, pictures, 4);
      SkipRecords(in, pictures, pixels);
    }
  }
  return in.Ok();
}

std::vector<Corner> ReadCorners(gfxutil::ByteReader& in, const Header& h) {
  const float width = float(h.skinWidth), height = float(h.skinHeight);
  std::vector<Corner> corners;
  if (h.shortRecords) {
    std::vector<std::pair<float, float>> coords(static_cast<std::size_t>(h.coords));
    for (auto& [u, v] : coords) {
      u = (static_cast<std::int16_t>(in.U16()) + 0.5f) / width;
      v = (static_cast<std::int16_t>(in.U16()) + 0.5f) / height;
    }
    for (std::int32_t t = 0; t < h.triangles && in.Ok(); ++t) {
      std::uint16_t vertex[3], coord[3];
      for (auto& v : vertex) v = in.U16();
      for (auto& c : coord) c = in.U16();
      for (int k = 0; k < 3; ++k) {
        if (coord[k] >= coords.size()) return {};
        corners.push_back({vertex[k], coords[coord[k]].first, coords[coord[k]].second});
      }
    }
  } else {
    struct Coord {
      std::int32_t onSeam, s, t;
    };
    std::vector<Coord> coords(static_cast<std::size_t>(h.vertices));
    for (Coord& c : coords) c = {in.I32(), in.I32(), in.I32()};
    for (std::int32_t t = 0; t < h.triangles && in.Ok(); ++t) {
      const bool front = in.I32() != 0;
      for (int k = 0; k < 3; ++k) {
        const auto vertex = static_cast<std::uint32_t>(in.I32());
        if (vertex >= coords.size()) return {};
        const Coord& c = coords[vertex];
        // Back faces take the back half of a skin for the vertices on its seam.
        const float s = float(c.s) + (!front && c.onSeam ? width / 2 : 0);
        corners.push_back({vertex, (s + 0.5f) / width, (float(c.t) + 0.5f) / height});
      }
    }
  }
  return in.Ok() ? corners : std::vector<Corner>{};
}

// Where each frame's first pose starts: its bounds, name and vertices.
std::vector<std::size_t> FindPoses(gfxutil::ByteReader& in, const Header& h) {
  const std::size_t pose = 8 + 16 + std::size_t(h.vertices) * 4;
  std::vector<std::size_t> poses;
  for (std::int32_t f = 0; f < h.frames && in.Ok(); ++f) {
    std::int64_t count = 1;
    if (in.I32() != 0) {
      count = in.I32();
      in.Skip(8);
      SkipRecords(in, count, 4);
      if (count < 1) return {};
    }
    poses.push_back(in.Offset());
    SkipRecords(in, count, pose);
  }
  return in.Ok() ? poses : std::vector<std::size_t>{};
}

}  // namespace

std::unique_ptr<Object3D> ReadMdl(std::span<const std::uint8_t> bytes) {
  gfxutil::ByteReader in(bytes);
  Header h;
  if (!ReadHeader(in, h) || !SkipSkins(in, h)) return nullptr;
  // Every record ahead takes at least 4 bytes: counts beyond that are refused before allocating.
  if (static_cast<std::size_t>(h.coords) > in.Remaining() / 4 ||
      static_cast<std::size_t>(h.triangles) > in.Remaining() / 12 ||
      static_cast<std::size_t>(h.frames) > in.Remaining() / 4)
    return nullptr;
  try {
    const std::vector<Corner> corners = ReadCorners(in, h);
    const std::vector<std::size_t> poses = corners.empty() ? std::vector<std::size_t>{} : FindPoses(in, h);
    if (poses.empty()) return nullptr;
    auto mesh = CornerMesh(corners, h.frames, [&](std::int32_t f, std::vector<Vector3>& positions,
                                                   std::string& name) {
      in.Seek(poses[static_cast<std::size_t>(f)] + 8);  // past the bounds
      return ReadPackedPose(in, static_cast<std::size_t>(h.vertices), h.scale, h.translate,
                            positions, name);
    });
    return OneMeshObject("mdl", std::move(mesh));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::convert
