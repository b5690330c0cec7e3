// Vertex layouts of meshes: a flexible vertex format code or a vertex declaration decoded into
// where each meaning sits in a vertex (position, transformed position, blend weights and
// indices, normal, point size, diffuse and specular colours, up to eight texture-coordinate sets
// of 1 to 4 components, tangent, binormal), and the way back from a declaration to a format
// code. Sizes of format codes and declarations made from them come from the device layer
// (gpu::FvfStride, gpu::DeclarationFromFvf); this file decodes both kinds into one record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

inline constexpr int kMaxTexCoordSets = 8;
// Elements a declaration holds before its end marker, at most.
inline constexpr std::size_t kMaxDeclarationElements = 64;

// Where one meaning sits in a vertex; type Unused when the vertex has none.
struct VertexComponent {
  std::uint8_t type = gpu::decltype_::Unused;
  std::uint16_t offset = 0;  // bytes from the start of the vertex
  bool Present() const { return type != gpu::decltype_::Unused; }
};

struct VertexLayout {
  std::vector<gpu::VertexElement> elements;  // stream 0, in declared order, no end marker
  std::uint32_t fvf = 0;   // the equivalent flexible vertex format; 0 when there is none
  std::uint32_t size = 0;  // bytes the elements reach: the smallest stride a vertex can have
  VertexComponent position, positionT, blendWeights, blendIndices, normal, pointSize, diffuse,
      specular, tangent, binormal;
  std::array<VertexComponent, kMaxTexCoordSets> texCoords;
};

// InvalidCall for a code the device does not accept (gpu::FvfStride gives 0).
gpu::Result LayoutFromFvf(std::uint32_t fvf, VertexLayout& layout);
// Reads elements up to the end marker (which must lie inside `elements`, after at most
// kMaxDeclarationElements). InvalidCall for an element of another stream, of an unknown type
// or usage, a usage named twice, or offsets past 65 535 bytes.
gpu::Result LayoutFromDeclaration(std::span<const gpu::VertexElement> elements,
                                  VertexLayout& layout);
// The flexible vertex format whose declaration is exactly `elements` (no end marker); 0 when
// no format code describes them.
std::uint32_t FvfFromDeclaration(std::span<const gpu::VertexElement> elements);
// The elements with the end marker appended, as the device takes them.
std::vector<gpu::VertexElement> DeclarationOf(const VertexLayout& layout);

}  // namespace vanta::gfxutil
