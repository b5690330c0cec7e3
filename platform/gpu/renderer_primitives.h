// Primitive types: vertex counts, GL modes, and the list order that lets strips and fans be
// merged with other draws as lists.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

enum class PrimitiveClass : std::uint8_t { Points, Lines, Triangles };

bool IsKnownPrimitiveType(PrimitiveType type);
// Point, line and triangle lists (not strips or fans).
bool IsListType(PrimitiveType type);
// Vertices `primitives` primitives of `type` use.
std::uint32_t VertexCountOf(PrimitiveType type, std::uint32_t primitives);
PrimitiveClass ClassOf(PrimitiveType type);
std::uint32_t GlModeOf(PrimitiveType type);
std::uint32_t GlListModeOf(PrimitiveClass primitiveClass);
// Appends, for each vertex of the same primitives drawn as a list, the position of the draw's
// vertex it repeats. Odd strip triangles are reordered to keep their winding and their first
// (flat-shading) vertex.
void AppendListOrder(PrimitiveType type, std::uint32_t primitives, std::vector<std::uint32_t>& out);

}  // namespace vanta::gpu
