// Vertex layouts (see renderer_layout.h): declaration element types to GL attribute formats.
#include "platform/gpu/renderer_layout.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

namespace vanta::gpu {
namespace {

struct AttributeFormat {
  GLint size;
  GLenum type;
  bool normalised;
  std::uint32_t bytes;
  std::uint8_t components;
};

std::optional<AttributeFormat> FormatOf(std::uint8_t type) {
  switch (type) {
    case decltype_::Float1: return AttributeFormat{1, GL_FLOAT, false, 4, 1};
    case decltype_::Float2: return AttributeFormat{2, GL_FLOAT, false, 8, 2};
    case decltype_::Float3: return AttributeFormat{3, GL_FLOAT, false, 12, 3};
    case decltype_::Float4: return AttributeFormat{4, GL_FLOAT, false, 16, 4};
    // Bytes B, G, R, A in memory: GL's BGRA size reads them into r, g, b, a.
    case decltype_::D3DColor: return AttributeFormat{GL_BGRA, GL_UNSIGNED_BYTE, true, 4, 4};
    case decltype_::UByte4: return AttributeFormat{4, GL_UNSIGNED_BYTE, false, 4, 4};
    case decltype_::Short2: return AttributeFormat{2, GL_SHORT, false, 4, 2};
    case decltype_::Short4: return AttributeFormat{4, GL_SHORT, false, 8, 4};
    case decltype_::UByte4N: return AttributeFormat{4, GL_UNSIGNED_BYTE, true, 4, 4};
    case decltype_::Short2N: return AttributeFormat{2, GL_SHORT, true, 4, 2};
    case decltype_::Short4N: return AttributeFormat{4, GL_SHORT, true, 8, 4};
    case decltype_::UShort2N: return AttributeFormat{2, GL_UNSIGNED_SHORT, true, 4, 2};
    case decltype_::UShort4N: return AttributeFormat{4, GL_UNSIGNED_SHORT, true, 8, 4};
    case decltype_::Float16x2: return AttributeFormat{2, GL_HALF_FLOAT, false, 4, 2};
    case decltype_::Float16x4: return AttributeFormat{4, GL_HALF_FLOAT, false, 8, 4};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::uint32_t> AttributeLocation(std::uint8_t usage, std::uint8_t usageIndex) {
  if (usage == declusage::TexCoord) {
    if (usageIndex >= MaxTextureStages) return std::nullopt;
    return attribute::TexCoord0 + usageIndex;
  }
  if (usage == declusage::Color) {
    if (usageIndex > 1) return std::nullopt;
    return usageIndex == 0 ? attribute::Diffuse : attribute::Specular;
  }
  if (usageIndex != 0) return std::nullopt;
  switch (usage) {
    case declusage::Position: case declusage::PositionT: return attribute::Position;
    case declusage::BlendWeight: return attribute::BlendWeight;
    case declusage::BlendIndices: return attribute::BlendIndices;
    case declusage::Normal: return attribute::Normal;
    case declusage::PSize: return attribute::PSize;
    default: return std::nullopt;
  }
}

VertexLayout LayoutOfElements(const std::vector<VertexElement>& elements) {
  static std::uint64_t layoutsMade = 0;
  VertexLayout layout;
  layout.id = ++layoutsMade;
  const VertexElement end = DeclEnd();
  for (const VertexElement& e : elements) {
    if (e.stream == end.stream && e.type == end.type) break;
    if (e.stream >= MaxStreams) continue;
    auto format = FormatOf(e.type);
    auto location = AttributeLocation(e.usage, e.usageIndex);
    if (!format || !location) continue;
    const bool taken = std::any_of(layout.attributes.begin(), layout.attributes.end(),
                                   [&](const VertexAttribute& a) { return a.location == *location; });
    if (taken) continue;  // the first element of a usage wins
    layout.attributes.push_back(
        {*location, e.stream, format->size, format->type, format->normalised, e.offset});
    layout.streams |= 1u << e.stream;
    layout.extent[e.stream] = std::max(layout.extent[e.stream], e.offset + format->bytes);
    switch (*location) {
      case attribute::Position:
        layout.hasPosition = true;
        layout.pretransformed = e.usage == declusage::PositionT;
        break;
      case attribute::Normal: layout.hasNormal = true; break;
      case attribute::PSize: layout.hasPSize = true; break;
      case attribute::Diffuse: layout.hasDiffuse = true; break;
      case attribute::Specular: layout.hasSpecular = true; break;
      case attribute::BlendWeight: layout.blendWeights = format->components; break;
      case attribute::BlendIndices:
        layout.blendIndices =
            e.type == decltype_::D3DColor ? BlendIndexKind::Colour : BlendIndexKind::Bytes;
        break;
      default:
        if (*location >= attribute::TexCoord0) {
          layout.texCoordComponents[*location - attribute::TexCoord0] = format->components;
        }
        break;
    }
  }
  return layout;
}

}  // namespace vanta::gpu
