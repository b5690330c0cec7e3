// Vertex layouts: a declaration's elements as GL attributes at fixed locations, and what the
// shader generator needs to know about them (which parts a vertex has).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

// Attribute locations the generated shaders use.
namespace attribute {
inline constexpr std::uint32_t Position = 0, BlendWeight = 1, BlendIndices = 2, Normal = 3,
                               PSize = 4, Diffuse = 5, Specular = 6, TexCoord0 = 7;
inline constexpr std::uint32_t Count = TexCoord0 + 8;
}  // namespace attribute

struct VertexAttribute {
  std::uint32_t location = 0;
  std::int32_t size = 0;  // component count, or GL_BGRA for byte colours
  std::uint32_t type = 0; // GL component type
  bool normalised = false;
  std::uint32_t offset = 0;
  bool operator==(const VertexAttribute&) const = default;
};

struct VertexLayout {
  std::vector<VertexAttribute> attributes;
  bool hasPosition = false, pretransformed = false;
  bool hasNormal = false, hasPSize = false, hasDiffuse = false, hasSpecular = false;
  std::array<std::uint8_t, MaxTextureStages> texCoordComponents{};  // 0: set absent
  std::uint32_t extent = 0;  // bytes of one vertex the attributes read
};

// The location that feeds a declaration's (usage, usage index); nothing for pairs outside the
// table above.
std::optional<std::uint32_t> AttributeLocation(std::uint8_t usage, std::uint8_t usageIndex);

// The layout of stream 0 of a declaration (elements up to the end marker); elements of other
// streams, of usages fixed-function drawing does not read, or of unknown types are left out.
VertexLayout LayoutOfElements(const std::vector<VertexElement>& elements);

}  // namespace vanta::gpu
