// Vertex layouts from flexible vertex formats (through the device's declaration of a format)
// and from declarations.
#include "engine/object3d/vertex_layout.h"

namespace vanta::object3d {

namespace {

int FloatsOf(std::uint8_t type) {
  switch (type) {
    case gpu::decltype_::Float1:
      return 1;
    case gpu::decltype_::Float2:
      return 2;
    case gpu::decltype_::Float3:
      return 3;
    case gpu::decltype_::Float4:
      return 4;
    default:
      return 0;
  }
}

// Whether the element is read the way the decoder reads its usage (floats for vectors and
// coordinates, a 32-bit word for colours) and lies inside the vertex.
bool Readable(const gpu::VertexElement& e, std::uint32_t stride) {
  int bytes = 4 * FloatsOf(e.type);
  switch (e.usage) {
    case gpu::declusage::Position:
    case gpu::declusage::PositionT:
    case gpu::declusage::Normal:
    case gpu::declusage::Tangent:
    case gpu::declusage::Binormal:
      if (FloatsOf(e.type) < 3) return false;
      break;
    case gpu::declusage::PSize:
      if (FloatsOf(e.type) < 1) return false;
      break;
    case gpu::declusage::Color:
      if (e.type != gpu::decltype_::D3DColor) return false;
      bytes = 4;
      break;
    case gpu::declusage::TexCoord:
      if (FloatsOf(e.type) < 1) return false;
      break;
    default:
      return false;
  }
  return std::uint32_t{e.offset} + static_cast<std::uint32_t>(bytes) <= stride;
}

}  // namespace

VertexLayout DecodeLayout(const Mesh& mesh) {
  const std::vector<gpu::VertexElement> elements =
      mesh.vertexFormat ? gpu::DeclarationFromFvf(mesh.vertexFormat) : mesh.vertexDeclaration;
  VertexLayout layout;
  for (const gpu::VertexElement& e : elements) {
    if (e.stream == 0xFF) break;
    if (e.stream != 0 || !Readable(e, mesh.vertexStride)) continue;
    const int offset = e.offset;
    const bool first = e.usageIndex == 0;
    switch (e.usage) {
      case gpu::declusage::Position:
        if (first) layout.position = offset;
        break;
      case gpu::declusage::PositionT:
        if (first) layout.positionT = offset;
        break;
      case gpu::declusage::Normal:
        if (first) layout.normal = offset;
        break;
      case gpu::declusage::PSize:
        if (first) layout.pointSize = offset;
        break;
      case gpu::declusage::Tangent:
        if (first) layout.tangent = offset;
        break;
      case gpu::declusage::Binormal:
        if (first) layout.binormal = offset;
        break;
      case gpu::declusage::Color:
        if (e.usageIndex == 0) layout.diffuse = offset;
        if (e.usageIndex == 1) layout.specular = offset;
        break;
      case gpu::declusage::TexCoord:
        if (e.usageIndex < MaxTexCoordSets) {
          layout.texCoord[e.usageIndex] = offset;
          layout.texCoordFloats[e.usageIndex] = FloatsOf(e.type);
        }
        break;
      default:
        break;
    }
  }
  return layout;
}

}  // namespace vanta::object3d
