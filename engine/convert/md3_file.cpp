// MD3 reading. Layout (little-endian): a 108-byte header ("IDP3", version 15, a 64-byte name,
// flags, counts of frames, tags, surfaces and skins, offsets of frames, tags, surfaces and the
// end), 56-byte frame records, 112-byte tags (a 64-byte name, origin, three axes) frame by
// frame, then the surfaces. A surface has its own 108-byte header ("IDP3", name, flags, counts
// of frames, shaders, vertices and triangles, offsets from its start of triangles, shaders,
// coordinates, vertices and its end), 68-byte shaders (64-byte name, index), triangles of three
// int32 vertex numbers, (s, t) float pairs, and 8-byte vertices (int16 x, y, z, normal).
#include "engine/convert/md3_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert {

namespace {

constexpr std::uint32_t kMagic = 0x33504449u;  // "IDP3"
constexpr std::int32_t kVersion = 15;
constexpr std::size_t kHeaderSize = 108, kTagSize = 112, kShaderSize = 68;

std::string Name(const std::uint8_t* bytes, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes),
                     std::find(bytes, bytes + size, 0) - bytes);
}

maths::Vector3 Vector(gfxutil::ByteReader& in) {
  const float x = in.F32(), y = in.F32();
  return {x, y, in.F32()};
}

// Whether `count` records of `size` bytes at `offset` from `base` lie inside the file.
bool Fits(std::size_t fileSize, std::size_t base, std::int32_t offset, std::int32_t count,
          std::size_t size) {
  if (offset < 0 || count < 0 || base > fileSize) return false;
  const std::size_t at = base + static_cast<std::size_t>(offset);
  return at <= fileSize && static_cast<std::size_t>(count) <= (fileSize - at) / size;
}

bool ReadTags(gfxutil::ByteReader& in, std::int32_t at, Md3File& file) {
  if (file.tagCount == 0) return true;
  in.Seek(static_cast<std::size_t>(at));
  file.tags.resize(std::size_t(file.frameCount) * std::size_t(file.tagCount));
  for (Md3Tag& tag : file.tags) {
    const std::uint8_t* name = in.Take(64);
    if (!name) return false;
    tag.name = Name(name, 64);
    tag.origin = Vector(in);
    for (maths::Vector3& axis : tag.axis) axis = Vector(in);
  }
  return in.Ok();
}

// The surface whose header starts at `start`; the offset of the next one in `next`.
bool ReadSurface(gfxutil::ByteReader& in, std::size_t start, std::int32_t frames,
                 Md3Surface& surface, std::size_t& next) {
  const std::size_t size = in.All().size();
  in.Seek(start);
  if (in.U32() != kMagic) return false;
  const std::uint8_t* name = in.Take(64);
  if (!name) return false;
  surface.name = Name(name, 64);
  in.Skip(4);  // flags
  const std::int32_t surfaceFrames = in.I32(), shaders = in.I32(), vertices = in.I32(),
                     triangles = in.I32(), trianglesAt = in.I32(), shadersAt = in.I32(),
                     coordsAt = in.I32(), verticesAt = in.I32(), endAt = in.I32();
  if (!in.Ok() || surfaceFrames != frames || vertices <= 0 || vertices > 0xFFFF ||
      triangles <= 0 || !Fits(size, start, trianglesAt, triangles, 12) ||
      !Fits(size, start, shadersAt, shaders, kShaderSize) ||
      !Fits(size, start, coordsAt, vertices, 8) ||
      !Fits(size, start, verticesAt, vertices, 8 * std::size_t(frames)) ||
      !Fits(size, start, endAt, 0, 1) || static_cast<std::size_t>(endAt) < kHeaderSize)
    return false;
  surface.vertexCount = vertices;
  next = start + static_cast<std::size_t>(endAt);

  if (shaders > 0) {
    in.Seek(start + static_cast<std::size_t>(shadersAt));
    const std::uint8_t* shader = in.Take(64);
    if (!shader) return false;
    surface.shader = Name(shader, 64);
  }
  in.Seek(start + static_cast<std::size_t>(trianglesAt));
  surface.indices.resize(std::size_t(triangles) * 3);
  for (std::uint16_t& index : surface.indices) {
    const std::uint32_t v = in.U32();
    if (v >= static_cast<std::uint32_t>(vertices)) return false;
    index = static_cast<std::uint16_t>(v);
  }
  in.Seek(start + static_cast<std::size_t>(coordsAt));
  surface.coords.resize(std::size_t(vertices) * 2);
  for (float& c : surface.coords) c = in.F32();
  in.Seek(start + static_cast<std::size_t>(verticesAt));
  surface.packed.resize(std::size_t(vertices) * std::size_t(frames) * 4);
  for (std::int16_t& value : surface.packed) value = static_cast<std::int16_t>(in.U16());
  return in.Ok();
}

}  // namespace

std::optional<Md3File> ReadMd3File(std::span<const std::uint8_t> bytes) {
  gfxutil::ByteReader in(bytes);
  if (in.U32() != kMagic || in.I32() != kVersion) return std::nullopt;
  in.Skip(64 + 4);  // name, flags
  Md3File file;
  file.frameCount = in.I32();
  file.tagCount = in.I32();
  const std::int32_t surfaces = in.I32();
  in.Skip(4 + 4);  // skins, frames offset
  const std::int32_t tagsAt = in.I32(), surfacesAt = in.I32();
  if (!in.Ok() || file.frameCount <= 0 || surfaces <= 0 || file.tagCount < 0 ||
      (file.tagCount > 0 &&
       (static_cast<std::size_t>(file.tagCount) > bytes.size() / kTagSize ||
        !Fits(bytes.size(), 0, tagsAt, file.frameCount, kTagSize * std::size_t(file.tagCount)))) ||
      !Fits(bytes.size(), 0, surfacesAt, surfaces, kHeaderSize))
    return std::nullopt;
  try {
    if (!ReadTags(in, tagsAt, file)) return std::nullopt;
    std::size_t at = static_cast<std::size_t>(surfacesAt);
    file.surfaces.resize(static_cast<std::size_t>(surfaces));
    for (Md3Surface& surface : file.surfaces)
      if (!ReadSurface(in, at, file.frameCount, surface, at)) return std::nullopt;
    return file;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

const Md3Tag* FindTag(const Md3File& file, std::string_view name, std::int32_t frame) {
  const auto same = [&](const std::string& tag) {
    return std::equal(tag.begin(), tag.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  const std::size_t first = std::size_t(frame) * std::size_t(file.tagCount);
  for (std::size_t t = first; t < first + std::size_t(file.tagCount) && t < file.tags.size(); ++t)
    if (same(file.tags[t].name)) return &file.tags[t];
  return nullptr;
}

void DecodeVertex(const Md3Surface& surface, std::int32_t frame, std::int32_t v,
                  maths::Vector3& position, maths::Vector3& normal) {
  const std::int16_t* packed =
      surface.packed.data() + (std::size_t(frame) * std::size_t(surface.vertexCount) + v) * 4;
  position = {packed[0] / 64.0f, packed[1] / 64.0f, packed[2] / 64.0f};
  constexpr float kStep = 2 * 3.14159265f / 256;
  const auto word = static_cast<std::uint16_t>(packed[3]);
  const float latitude = float(word >> 8) * kStep, longitude = float(word & 0xFF) * kStep;
  normal = {std::cos(latitude) * std::sin(longitude), std::sin(latitude) * std::sin(longitude),
            std::cos(longitude)};
}

}  // namespace vanta::convert
