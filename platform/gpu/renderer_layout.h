// Vertex layouts: a declaration's elements as GL attributes at fixed locations, and what the
// shader generator needs to know about them (which parts a vertex has).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gpu/device_state.h"

namespace vanta::gpu {

// Attribute locations the generated shaders use.
namespace attribute {
inline constexpr std::uint32_t Position = 0, BlendWeight = 1, BlendIndices = 2, Normal = 3,
                               PSize = 4, Diffuse = 5, Specular = 6, TexCoord0 = 7;
inline constexpr std::uint32_t Count = TexCoord0 + 8;
}  // namespace attribute

struct VertexAttribute {
  std::uint32_t location = 0;
  std::uint32_t stream = 0;
  std::int32_t size = 0;  // component count, or GL_BGRA for byte colours
  std::uint32_t type = 0; // GL component type
  bool normalised = false;
  std::uint32_t offset = 0;
  bool operator==(const VertexAttribute&) const = default;
};

// How a vertex carries its blend matrix indices: bytes, or bytes read as a D3DCOLOR.
enum class BlendIndexKind : std::uint8_t { None, Bytes, Colour };

struct VertexLayout {
  std::uint64_t id = 0;  // different for every layout made, so a binding can tell them apart
  std::vector<VertexAttribute> attributes;
  bool hasPosition = false, pretransformed = false;
  bool hasNormal = false, hasPSize = false, hasDiffuse = false, hasSpecular = false;
  std::array<std::uint8_t, MaxTextureStages> texCoordComponents{};  // 0: set absent
  std::uint8_t blendWeights = 0;  // components of the blend weights
  BlendIndexKind blendIndices = BlendIndexKind::None;
  std::uint32_t streams = 0;  // bit n: stream n feeds an attribute
  std::array<std::uint32_t, MaxStreams> extent{};  // bytes of one element read from each stream
};

// The location that feeds a declaration's (usage, usage index); nothing for pairs outside the
// table above.
std::optional<std::uint32_t> AttributeLocation(std::uint8_t usage, std::uint8_t usageIndex);

// The layout of a declaration (elements up to the end marker); elements of streams past the
// last, of usages fixed-function drawing does not read, or of unknown types are left out.
VertexLayout LayoutOfElements(const std::vector<VertexElement>& elements);

// The layout of a declaration the device made, worked out once when it was made.
const VertexLayout& LayoutOf(const VertexDeclaration& declaration);

}  // namespace vanta::gpu
