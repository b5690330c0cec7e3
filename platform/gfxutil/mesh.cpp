#include "platform/gfxutil/mesh.h"

#include <algorithm>
#include <map>

namespace vanta::gfxutil {
namespace {

bool Fits(std::uint8_t type, std::uint32_t offset, std::uint32_t stride) {
  const std::uint32_t bytes = ElementBytes(type);
  return bytes > 0 && offset + bytes <= stride;
}

// Every element and every named component lies inside the stride (a layout made by hand may
// disagree with its own size).
bool LayoutFits(const VertexLayout& l, std::uint32_t stride) {
  const bool elements = std::all_of(l.elements.begin(), l.elements.end(), [&](const auto& e) {
    return Fits(e.type, e.offset, stride);
  });
  const auto fits = [&](const VertexComponent& c) {
    return !c.Present() || Fits(c.type, c.offset, stride);
  };
  const VertexComponent named[] = {l.position, l.positionT, l.blendWeights, l.blendIndices,
                                   l.normal,   l.pointSize, l.diffuse,      l.specular,
                                   l.tangent,  l.binormal};
  return elements && std::all_of(std::begin(named), std::end(named), fits) &&
         std::all_of(l.texCoords.begin(), l.texCoords.end(), fits);
}

}  // namespace

gpu::Result CheckMesh(const Mesh& mesh) {
  const bool sized = !mesh.layout.elements.empty() && mesh.stride > 0 &&
                     mesh.stride >= mesh.layout.size && LayoutFits(mesh.layout, mesh.stride) &&
                     std::uint64_t{mesh.vertexCount} * mesh.stride == mesh.vertices.size();
  // Corners are numbered in 32 bits.
  if (!sized || mesh.indices.size() % 3 != 0 || mesh.indices.size() > 0xFFFFFFFFu)
    return gpu::Result::InvalidCall;
  if (!mesh.attributes.empty() && mesh.attributes.size() != mesh.FaceCount())
    return gpu::Result::InvalidCall;
  const bool inRange = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                   [&](std::uint32_t i) { return i < mesh.vertexCount; });
  return inRange ? gpu::Result::Ok : gpu::Result::InvalidCall;
}

Element ReadComponent(const Mesh& mesh, const VertexComponent& component, std::uint32_t v) {
  return ReadElement(component.type, mesh.Vertex(v) + component.offset);
}

void WriteComponent(Mesh& mesh, const VertexComponent& component, std::uint32_t v,
                    const Element& value) {
  WriteElement(component.type, value, mesh.Vertex(v) + component.offset);
}

Float3 ReadFloat3(const Mesh& mesh, const VertexComponent& component, std::uint32_t v) {
  const Element e = ReadComponent(mesh, component, v);
  return {e[0], e[1], e[2]};
}

void WriteFloat3(Mesh& mesh, const VertexComponent& component, std::uint32_t v, Float3 value) {
  WriteComponent(mesh, component, v, {value.x, value.y, value.z, 1});
}

std::vector<Float3> Positions(const Mesh& mesh) {
  std::vector<Float3> positions;
  if (!mesh.layout.position.Present()) return positions;
  positions.reserve(mesh.vertexCount);
  for (std::uint32_t v = 0; v < mesh.vertexCount; ++v)
    positions.push_back(ReadFloat3(mesh, mesh.layout.position, v));
  return positions;
}

void RemapVertices(Mesh& mesh, const std::vector<std::uint32_t>& remap, std::uint32_t newCount) {
  std::vector<std::uint8_t> vertices(std::size_t{newCount} * mesh.stride);
  std::vector<bool> placed(newCount, false);
  for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
    const std::uint32_t to = remap[v];
    if (to == kDropped || placed[to]) continue;
    placed[to] = true;
    std::copy_n(mesh.Vertex(v), mesh.stride, vertices.data() + std::size_t{to} * mesh.stride);
  }
  for (std::uint32_t& index : mesh.indices) index = remap[index];
  mesh.vertices = std::move(vertices);
  mesh.vertexCount = newCount;
}

std::vector<FaceGroup> GroupFaces(const Mesh& mesh) {
  std::map<std::uint32_t, std::vector<std::uint32_t>> byAttribute;
  for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) {
    auto& indices = byAttribute[mesh.AttributeOf(f)];
    indices.insert(indices.end(), mesh.indices.begin() + 3 * f, mesh.indices.begin() + 3 * f + 3);
  }
  std::vector<FaceGroup> groups;
  for (auto& [attribute, indices] : byAttribute) groups.push_back({attribute, std::move(indices)});
  return groups;
}

void SetFaces(Mesh& mesh, const std::vector<FaceGroup>& groups) {
  const bool keepAttributes = !mesh.attributes.empty();
  mesh.indices.clear();
  mesh.attributes.clear();
  for (const FaceGroup& group : groups) {
    mesh.indices.insert(mesh.indices.end(), group.indices.begin(), group.indices.end());
    if (keepAttributes) mesh.attributes.insert(mesh.attributes.end(), group.indices.size() / 3,
                                               group.attribute);
  }
}

}  // namespace vanta::gfxutil
