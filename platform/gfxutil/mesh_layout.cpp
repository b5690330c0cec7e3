// A format code is decoded through the declaration the device makes of it, so both kinds of
// layout go through one decoder; the way back builds the one candidate code a declaration could
// have and keeps it only when the device's declaration of that code is the same element list.
#include "platform/gfxutil/mesh_layout.h"

#include <algorithm>

#include "platform/gfxutil/mesh_element.h"

namespace vanta::gfxutil {
namespace {

namespace dt = gpu::decltype_;
namespace du = gpu::declusage;

bool IsEnd(const gpu::VertexElement& e) {
  const gpu::VertexElement end = gpu::DeclEnd();
  return e.stream == end.stream && e.type == end.type;
}

bool SameElement(const gpu::VertexElement& a, const gpu::VertexElement& b) {
  return a.stream == b.stream && a.offset == b.offset && a.type == b.type &&
         a.method == b.method && a.usage == b.usage && a.usageIndex == b.usageIndex;
}

// The component an element fills; null for meanings the layout does not name.
VertexComponent* ComponentOf(VertexLayout& layout, const gpu::VertexElement& e) {
  if (e.usage == du::TexCoord)
    return e.usageIndex < kMaxTexCoordSets ? &layout.texCoords[e.usageIndex] : nullptr;
  if (e.usage == du::Color) {
    if (e.usageIndex > 1) return nullptr;
    return e.usageIndex == 0 ? &layout.diffuse : &layout.specular;
  }
  if (e.usageIndex != 0) return nullptr;
  switch (e.usage) {
    case du::Position: return &layout.position;
    case du::PositionT: return &layout.positionT;
    case du::BlendWeight: return &layout.blendWeights;
    case du::BlendIndices: return &layout.blendIndices;
    case du::Normal: return &layout.normal;
    case du::PSize: return &layout.pointSize;
    case du::Tangent: return &layout.tangent;
    case du::Binormal: return &layout.binormal;
    default: return nullptr;
  }
}

gpu::Result Decode(std::vector<gpu::VertexElement> elements, VertexLayout& layout) {
  if (elements.empty()) return gpu::Result::InvalidCall;
  VertexLayout decoded;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const gpu::VertexElement& e = elements[i];
    const std::uint32_t bytes = ElementBytes(e.type);
    if (e.stream != 0 || bytes == 0 || e.usage > du::Sample || e.offset + bytes > 0xFFFF)
      return gpu::Result::InvalidCall;
    const bool repeated = std::any_of(elements.begin(), elements.begin() + i, [&](const auto& o) {
      return o.usage == e.usage && o.usageIndex == e.usageIndex;
    });
    if (repeated) return gpu::Result::InvalidCall;
    decoded.size = std::max(decoded.size, e.offset + bytes);
    if (VertexComponent* component = ComponentOf(decoded, e)) *component = {e.type, e.offset};
  }
  decoded.fvf = FvfFromDeclaration(elements);
  decoded.elements = std::move(elements);
  layout = std::move(decoded);
  return gpu::Result::Ok;
}

// Texture-coordinate size code of a float element: 0 two floats, 1 three, 2 four, 3 one.
int TexCoordSizeCode(std::uint8_t type) { return type == dt::Float1 ? 3 : type - dt::Float2; }

}  // namespace

gpu::Result LayoutFromFvf(std::uint32_t fvf, VertexLayout& layout) {
  std::vector<gpu::VertexElement> elements = gpu::DeclarationFromFvf(fvf);
  if (elements.empty()) return gpu::Result::InvalidCall;
  elements.pop_back();  // the end marker
  return Decode(std::move(elements), layout);
}

gpu::Result LayoutFromDeclaration(std::span<const gpu::VertexElement> elements,
                                  VertexLayout& layout) {
  const std::size_t reach = std::min(elements.size(), kMaxDeclarationElements + 1);
  const auto end = std::find_if(elements.begin(), elements.begin() + reach, IsEnd);
  if (end == elements.begin() + reach) return gpu::Result::InvalidCall;
  return Decode({elements.begin(), end}, layout);
}

std::uint32_t FvfFromDeclaration(std::span<const gpu::VertexElement> elements) {
  std::uint32_t fvf = 0, betas = 0, sets = 0;
  for (const gpu::VertexElement& e : elements) {
    switch (e.usage) {
      case du::Position: fvf |= e.type == dt::Float4 ? gpu::fvf::XYZW : gpu::fvf::XYZ; break;
      case du::PositionT: fvf |= gpu::fvf::XYZRHW; break;
      case du::BlendWeight: betas += ElementComponents(e.type); break;
      case du::BlendIndices:
        betas += 1;
        fvf |= e.type == dt::UByte4 ? gpu::fvf::LastBetaUByte4 : gpu::fvf::LastBetaD3DColor;
        break;
      case du::Normal: fvf |= gpu::fvf::Normal; break;
      case du::PSize: fvf |= gpu::fvf::PSize; break;
      case du::Color: fvf |= e.usageIndex == 0 ? gpu::fvf::Diffuse : gpu::fvf::Specular; break;
      case du::TexCoord:
        if (e.usageIndex >= kMaxTexCoordSets || e.type > dt::Float4) return 0;
        fvf |= gpu::fvf::TexCoordSize(TexCoordSizeCode(e.type), e.usageIndex);
        sets = std::max<std::uint32_t>(sets, e.usageIndex + 1u);
        break;
      default: return 0;
    }
  }
  if (betas > 0) {
    if ((fvf & gpu::fvf::PositionMask) != gpu::fvf::XYZ || betas > 5) return 0;
    fvf = (fvf & ~gpu::fvf::PositionMask) | (gpu::fvf::XYZRHW + 2 * betas);  // XYZB1 ... XYZB5
  }
  fvf |= gpu::fvf::Tex(static_cast<int>(sets));
  const std::vector<gpu::VertexElement> made = gpu::DeclarationFromFvf(fvf);
  if (made.size() != elements.size() + 1) return 0;
  return std::equal(elements.begin(), elements.end(), made.begin(), SameElement) ? fvf : 0;
}

std::vector<gpu::VertexElement> DeclarationOf(const VertexLayout& layout) {
  std::vector<gpu::VertexElement> elements = layout.elements;
  elements.push_back(gpu::DeclEnd());
  return elements;
}

}  // namespace vanta::gfxutil
