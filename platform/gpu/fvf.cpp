// Flexible vertex formats: the size of a vertex and the equivalent vertex declaration. Both walk
// the format's parts in their fixed order (position, blend weights, normal, point size, diffuse,
// specular, texture coordinate sets).
#include <optional>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {
namespace {

constexpr int kMaxTexCoordSets = 8;

std::uint16_t TypeBytes(std::uint8_t type) {
  switch (type) {
    case decltype_::Float1: case decltype_::D3DColor: case decltype_::UByte4: return 4;
    case decltype_::Float2: return 8;
    case decltype_::Float3: return 12;
    case decltype_::Float4: return 16;
    default: return 0;
  }
}

std::uint8_t FloatType(int count) {
  return static_cast<std::uint8_t>(decltype_::Float1 + (count - 1));
}

struct FvfLayout {
  std::vector<VertexElement> elements;  // ending with DeclEnd()
  std::size_t stride = 0;
};

// The layout of a format; nothing when the format is invalid.
std::optional<FvfLayout> LayoutOfFvf(std::uint32_t fvf) {
  std::vector<VertexElement> elements;
  std::uint16_t offset = 0;
  auto add = [&](std::uint8_t type, std::uint8_t usage, std::uint8_t index) {
    elements.push_back({0, offset, type, 0, usage, index});
    offset = static_cast<std::uint16_t>(offset + TypeBytes(type));
  };

  const std::uint32_t position = fvf & fvf::PositionMask;
  const bool ubyte4Indices = (fvf & fvf::LastBetaUByte4) != 0;
  const bool colourIndices = (fvf & fvf::LastBetaD3DColor) != 0;
  if (ubyte4Indices && colourIndices) return std::nullopt;
  if (position == fvf::XYZRHW) {
    add(decltype_::Float4, declusage::PositionT, 0);
  } else if (position == fvf::XYZW) {
    add(decltype_::Float4, declusage::Position, 0);
  } else if (position >= fvf::XYZ && position <= fvf::XYZB5 && position != fvf::XYZRHW) {
    add(decltype_::Float3, declusage::Position, 0);
    int betas = position == fvf::XYZ ? 0 : static_cast<int>(position - fvf::XYZRHW) / 2;
    const bool lastBetaIsIndices = betas > 0 && (ubyte4Indices || colourIndices);
    int weights = lastBetaIsIndices ? betas - 1 : betas;
    for (std::uint8_t index = 0; weights > 0; ++index) {
      int count = weights > 4 ? 4 : weights;
      add(FloatType(count), declusage::BlendWeight, index);
      weights -= count;
    }
    if (lastBetaIsIndices) {
      add(ubyte4Indices ? decltype_::UByte4 : decltype_::D3DColor, declusage::BlendIndices, 0);
    }
  } else if (position != 0) {
    return std::nullopt;
  }

  if (fvf & fvf::Normal) add(decltype_::Float3, declusage::Normal, 0);
  if (fvf & fvf::PSize) add(decltype_::Float1, declusage::PSize, 0);
  if (fvf & fvf::Diffuse) add(decltype_::D3DColor, declusage::Color, 0);
  if (fvf & fvf::Specular) add(decltype_::D3DColor, declusage::Color, 1);

  const int sets = static_cast<int>((fvf & fvf::TexCountMask) >> fvf::TexCountShift);
  if (sets > kMaxTexCoordSets) return std::nullopt;
  for (int set = 0; set < sets; ++set) {
    static constexpr int kFloatsOfSizeCode[4] = {2, 3, 4, 1};
    const int code = static_cast<int>((fvf >> (set * 2 + 16)) & 3);
    add(FloatType(kFloatsOfSizeCode[code]), declusage::TexCoord, static_cast<std::uint8_t>(set));
  }
  if (offset == 0) return std::nullopt;
  elements.push_back(DeclEnd());
  return FvfLayout{std::move(elements), offset};
}

}  // namespace

std::size_t FvfStride(std::uint32_t fvf) {
  auto layout = LayoutOfFvf(fvf);
  return layout ? layout->stride : 0;
}

std::vector<VertexElement> DeclarationFromFvf(std::uint32_t fvf) {
  auto layout = LayoutOfFvf(fvf);
  return layout ? std::move(layout->elements) : std::vector<VertexElement>{};
}

}  // namespace vanta::gpu
