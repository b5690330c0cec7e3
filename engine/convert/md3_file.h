// One MD3 file (a vertex-animated part of a character, or a whole item): its frames' tags and
// its surfaces, each with triangles, texture coordinates and one packed vertex set a frame.
// Values stay in the file's own z-up axes; md3_model turns them into objects.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared/maths/types.h"

namespace vanta::convert {

// A named place on a part at one frame: another part hung on it is carried through its axes
// and moved to its origin.
struct Md3Tag {
  std::string name;
  maths::Vector3 origin;
  maths::Vector3 axis[3];
};

struct Md3Surface {
  std::string name;
  std::string shader;  // the first shader's name, or ""
  std::int32_t vertexCount = 0;
  std::vector<std::uint16_t> indices;  // three a triangle
  std::vector<float> coords;           // (s, t) a vertex
  // frames × vertices × (x, y, z in 1/64 units, normal as two bytes of latitude and longitude)
  std::vector<std::int16_t> packed;
};

struct Md3File {
  std::int32_t frameCount = 0;
  std::int32_t tagCount = 0;
  std::vector<Md3Tag> tags;  // frameCount × tagCount, frame by frame
  std::vector<Md3Surface> surfaces;
};

// The file's content; nullopt when it is not an MD3 file of version 15, is cut short, names a
// vertex its surface lacks or has a surface of more than 65 535 vertices.
std::optional<Md3File> ReadMd3File(std::span<const std::uint8_t> bytes);

// The tag named `name` (letter case aside) at `frame`; null when the file has none.
const Md3Tag* FindTag(const Md3File& file, std::string_view name, std::int32_t frame);

// Vertex `v` of `surface` at `frame`: position and unit normal in the file's axes.
void DecodeVertex(const Md3Surface& surface, std::int32_t frame, std::int32_t v,
                  maths::Vector3& position, maths::Vector3& normal);

}  // namespace vanta::convert
