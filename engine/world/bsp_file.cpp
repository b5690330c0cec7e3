// Reading the lumps of a BSP file into records.
#include "engine/world/bsp_file.h"

#include <bit>
#include <cstring>

#include "engine/world/bsp_references.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::world {
namespace {

using gfxutil::ByteReader;

// The header is the four-byte magic, the int32 version, then 17 pairs of int32 offset and length:
// 8 + 17 × 8 = 144 bytes.
constexpr int kLumpCount = 17;
constexpr std::size_t kHeaderSize = 8 + kLumpCount * 8;

// The enumerators follow the directory's order, so each value indexes lumps_ directly.
enum Lump {
  Entities, Textures, Planes, Nodes, Leaves, LeafFaces, LeafBrushes, Models, Brushes, BrushSides,
  Vertices, MeshVertices, Effects, Faces, Lightmaps, LightVolumes, Visibility
};

// Reinterprets the 32 bits as a float rather than converting the integer value.
float F32(ByteReader& r) { return std::bit_cast<float>(r.U32()); }
Vec3 ReadVec3(ByteReader& r) { return {F32(r), F32(r), F32(r)}; }
Box ReadBox(ByteReader& r) {
  Box box;
  for (auto& v : box) v = r.I32();
  return box;
}

class LumpReader {
 public:
  explicit LumpReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Skips the magic and version, which ReadBspLevel has already checked, and slices each lump out
  // of the file.
  bool ReadDirectory() {
    ByteReader r(bytes_);
    r.Skip(8);
    for (auto& lump : lumps_) {
      const std::int32_t offset = r.I32(), length = r.I32();
      // The length is compared with the bytes left after the offset, so nothing overflows: in a
      // 1000-byte file, offset 900 with length 200 fails because 200 > 100, while offset 1000 with
      // length 0 gives an empty lump.
      if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) > bytes_.size() ||
          static_cast<std::size_t>(length) > bytes_.size() - static_cast<std::size_t>(offset))
        return false;
      lump = bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }
    return r.Ok();
  }

  std::span<const std::uint8_t> Bytes(Lump lump) const { return lumps_[lump]; }

  // Every `size`-byte record of the lump through `read`; false when the lump holds part of one.
  template <typename T, typename Read>
  bool Records(Lump lump, std::size_t size, std::vector<T>& out, Read read) const {
    const auto bytes = lumps_[lump];
    // Planes are 16 bytes, so a 48-byte lump gives three planes and a 50-byte lump fails; an empty
    // lump gives an empty array.
    if (bytes.size() % size != 0) return false;
    out.resize(bytes.size() / size);
    ByteReader r(bytes);
    for (T& record : out) read(r, record);
    return r.Ok();
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::array<std::span<const std::uint8_t>, kLumpCount> lumps_{};
};

// The lumps are read in this order, and the chain stops at the first failure; each record size
// below equals the bytes its reader takes, for example 104 for a face.
bool ReadRecords(const LumpReader& lumps, BspLevel& level) {
  return lumps.Records(Textures, 72, level.textures, [](ByteReader& r, BspTexture& t) {
           // The name field is 64 bytes and need not end in a NUL, so strnlen caps the copy at 64.
           const auto* name = reinterpret_cast<const char*>(r.Take(64));
           if (name) t.name.assign(name, strnlen(name, 64));
           t.flags = r.I32();
           t.contents = r.I32();
         }) &&
         lumps.Records(Planes, 16, level.planes, [](ByteReader& r, BspPlane& p) {
           p.normal = ReadVec3(r);
           p.distance = F32(r);
         }) &&
         lumps.Records(Nodes, 36, level.nodes, [](ByteReader& r, BspNode& n) {
           n.plane = r.I32();
           n.children = {r.I32(), r.I32()};
           n.bounds = ReadBox(r);
         }) &&
         lumps.Records(Leaves, 48, level.leaves, [](ByteReader& r, BspLeaf& l) {
           l.cluster = r.I32();
           l.area = r.I32();
           l.bounds = ReadBox(r);
           l.firstLeafFace = r.I32();
           l.leafFaceCount = r.I32();
           l.firstLeafBrush = r.I32();
           l.leafBrushCount = r.I32();
         }) &&
         lumps.Records(LeafFaces, 4, level.leafFaces, [](ByteReader& r, std::int32_t& i) { i = r.I32(); }) &&
         lumps.Records(LeafBrushes, 4, level.leafBrushes, [](ByteReader& r, std::int32_t& i) { i = r.I32(); }) &&
         lumps.Records(Models, 40, level.models, [](ByteReader& r, BspModel& m) {
           m.mins = ReadVec3(r);
           m.maxs = ReadVec3(r);
           m.firstFace = r.I32();
           m.faceCount = r.I32();
           m.firstBrush = r.I32();
           m.brushCount = r.I32();
         }) &&
         lumps.Records(Brushes, 12, level.brushes, [](ByteReader& r, BspBrush& b) {
           b.firstSide = r.I32();
           b.sideCount = r.I32();
           b.texture = r.I32();
         }) &&
         lumps.Records(BrushSides, 8, level.brushSides, [](ByteReader& r, BspBrushSide& s) {
           s.plane = r.I32();
           s.texture = r.I32();
         }) &&
         lumps.Records(Vertices, 44, level.vertices, [](ByteReader& r, BspVertex& v) {
           v.position = ReadVec3(r);
           v.surface = {F32(r), F32(r)};
           v.lightmap = {F32(r), F32(r)};
           v.normal = ReadVec3(r);
           for (auto& c : v.rgba) c = r.U8();
         }) &&
         lumps.Records(MeshVertices, 4, level.meshVertices, [](ByteReader& r, std::int32_t& i) { i = r.I32(); }) &&
         lumps.Records(Faces, 104, level.faces, [](ByteReader& r, BspFace& f) {
           f.texture = r.I32();
           f.effect = r.I32();
           f.type = static_cast<BspFaceType>(r.I32());
           f.firstVertex = r.I32();
           f.vertexCount = r.I32();
           f.firstMeshVertex = r.I32();
           f.meshVertexCount = r.I32();
           f.lightmap = r.I32();
           f.lightmapStart = {r.I32(), r.I32()};
           f.lightmapSize = {r.I32(), r.I32()};
           f.lightmapOrigin = ReadVec3(r);
           f.lightmapVectors = {ReadVec3(r), ReadVec3(r)};
           f.normal = ReadVec3(r);
           f.patchSize = {r.I32(), r.I32()};
         });
}

bool ReadVisibility(std::span<const std::uint8_t> bytes, BspLevel& level) {
  // An empty lump leaves visibility empty, which ClusterVisible and the leaf checks treat as every
  // cluster seeing every other.
  if (bytes.empty()) return true;
  ByteReader r(bytes);
  level.clusterCount = r.I32();
  level.clusterBytes = r.I32();
  if (!r.Ok() || level.clusterCount < 0 || level.clusterBytes < 0) return false;
  // The product is 64-bit, so two large counts cannot wrap before being compared with the bytes
  // left.
  const std::uint64_t size = std::uint64_t(level.clusterCount) * std::uint64_t(level.clusterBytes);
  // Each cluster's row must hold a bit for every cluster.
  if (size > r.Remaining() || std::uint64_t(level.clusterBytes) * 8 < std::uint64_t(level.clusterCount))
    return false;
  const std::uint8_t* bits = r.Take(static_cast<std::size_t>(size));
  level.visibility.assign(bits, bits + size);
  return true;
}

}  // namespace

bool BspLevel::ClusterVisible(std::int32_t from, std::int32_t to) const {
  if (from < 0 || to < 0 || visibility.empty()) return true;
  // Row `from` starts at from × clusterBytes, and the bit is bit to % 8 of byte to / 8, lowest bit
  // first: from 2, to 11, clusterBytes 2 reads byte 5, bit 3.
  const std::size_t at = std::size_t(from) * std::size_t(clusterBytes) + std::size_t(to) / 8;
  return (visibility[at] >> (to % 8)) & 1;
}

std::optional<BspLevel> ReadBspLevel(std::span<const std::uint8_t> bytes, BspError* error) {
  // Each failure path stores the error, when one is asked for, and returns nothing.
  const auto fail = [&](BspError e) -> std::optional<BspLevel> {
    if (error) *error = e;
    return std::nullopt;
  };
  // Eight bytes are required so the version after the magic can be read.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), "IBSP", 4) != 0) return fail(BspError::NotBsp);
  BspLevel level;
  ByteReader header(bytes);
  header.Skip(4);
  level.version = header.I32();
  if (level.version != 46 && level.version != 47) return fail(BspError::WrongVersion);
  // This is checked after the version, so a short file of another version reports WrongVersion.
  if (bytes.size() < kHeaderSize) return fail(BspError::Truncated);

  LumpReader lumps(bytes);
  if (!lumps.ReadDirectory()) return fail(BspError::Truncated);
  const auto entities = lumps.Bytes(Entities);
  level.entities.assign(entities.begin(), entities.end());
  if (const auto n = level.entities.find('\0'); n != std::string::npos) level.entities.resize(n);
  const auto lightmaps = lumps.Bytes(Lightmaps);
  // Each lightmap is 128 × 128 RGB, 49152 bytes; a partial one fails the level.
  if (lightmaps.size() % kLightmapBytes != 0) return fail(BspError::Corrupt);
  level.lightmaps.assign(lightmaps.begin(), lightmaps.end());
  // Visibility and lightmaps are stored before ReferencesAreValid runs, because it checks leaf
  // clusters against clusterCount and face lightmaps against LightmapCount.
  if (!ReadRecords(lumps, level) || !ReadVisibility(lumps.Bytes(Visibility), level) ||
      !ReferencesAreValid(level))
    return fail(BspError::Corrupt);
  if (error) *error = BspError::None;
  return level;
}

}  // namespace vanta::world
