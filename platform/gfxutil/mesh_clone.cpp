#include "platform/gfxutil/mesh_clone.h"

#include <algorithm>
#include <cstring>

namespace vanta::gfxutil {
namespace {

struct ElementCopy {
  gpu::VertexElement from, to;
};

// The copy step of each target element that has a source.
std::vector<ElementCopy> PlanCopies(const VertexLayout& source, const VertexLayout& target) {
  std::vector<ElementCopy> copies;
  for (const gpu::VertexElement& to : target.elements) {
    const auto from = std::find_if(source.elements.begin(), source.elements.end(), [&](auto& e) {
      return e.usage == to.usage && e.usageIndex == to.usageIndex;
    });
    if (from != source.elements.end()) copies.push_back({*from, to});
  }
  return copies;
}

}  // namespace

gpu::Result CloneMesh(const Mesh& source, const VertexLayout& target, Mesh& out) {
  if (!Succeeded(CheckMesh(source)) || target.elements.empty() || target.size == 0)
    return gpu::Result::InvalidCall;
  Mesh clone;
  clone.layout = target;
  clone.stride = target.size;
  clone.vertexCount = source.vertexCount;
  clone.vertices.assign(std::size_t{clone.vertexCount} * clone.stride, 0);
  clone.indices = source.indices;
  clone.attributes = source.attributes;
  if (!Succeeded(CheckMesh(clone))) return gpu::Result::InvalidCall;

  const std::vector<ElementCopy> copies = PlanCopies(source.layout, target);
  for (std::uint32_t v = 0; v < source.vertexCount; ++v) {
    const std::uint8_t* from = source.Vertex(v);
    std::uint8_t* to = clone.Vertex(v);
    for (const ElementCopy& copy : copies) {
      if (copy.from.type == copy.to.type) {
        std::memcpy(to + copy.to.offset, from + copy.from.offset, ElementBytes(copy.to.type));
      } else {
        WriteElement(copy.to.type, ReadElement(copy.from.type, from + copy.from.offset),
                     to + copy.to.offset);
      }
    }
  }
  out = std::move(clone);
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
