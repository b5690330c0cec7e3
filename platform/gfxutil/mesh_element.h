// Vertex elements as numbers: the byte size of each declaration type, and reading and writing
// one element as four floats, so vertex data of any type can be converted and computed on.
// Integer types read as the device reads them: normalised types scaled to [0, 1] or [-1, 1],
// the others as their raw values; a colour (bytes B, G, R, A) reads as r, g, b, a in [0, 1].
#pragma once

#include <array>
#include <cstdint>

namespace vanta::gfxutil {

using Element = std::array<float, 4>;

// Bytes of one element of `type`; 0 for a type vertex data cannot hold.
std::uint32_t ElementBytes(std::uint8_t type);
// Components `type` stores (1 to 4); 0 for an unknown type.
std::uint32_t ElementComponents(std::uint8_t type);

// The element at `bytes` (ElementBytes(type) of them). Components the type does not store read
// as 0, 0, 0, 1, the values the device gives a shader for them.
Element ReadElement(std::uint8_t type, const std::uint8_t* bytes);
// Writes the first ElementComponents(type) values, rounded and clamped to the type's range.
void WriteElement(std::uint8_t type, const Element& value, std::uint8_t* bytes);

}  // namespace vanta::gfxutil
